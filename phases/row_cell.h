// One cell of a CSV row, fetched with the quoting undone and trimmed.
#pragma once
#include <cstdint>

#include "arg_slots.h"
#include "csvfnd.h"
#include "text.h"

// A cell fetched whole-character: its first FLDMAX bytes and the bytes after
// them that tell whether their end splits a character.
constexpr int32_t CELLBUF = FLDMAX + CUT_LOOKAHEAD;

// Column icol of the row b(1..nbuf) (line end kind term) into fld, as many
// bytes as it holds, untrimmed; returns the bytes fetched, 0 for an empty or
// missing cell.
template <int32_t N>
int32_t fetch_cell_bytes(const RunState& r, const char* b, int32_t nbuf, int32_t term,
                         int32_t icol, char (&fld)[N]) {
  int32_t fndlt = -9, lcol, iend, jcol;
  csvfnd(BUFMAX, nbuf, b, term, sep_char(r), quot_char(r), icol, fndlt, fld, N, lcol, iend,
         jcol);
  return jcol <= 0 ? 0 : fndlt;
}

// Column icol of the row b(1..nbuf) (line end kind term): its first FLDMAX
// bytes, trimmed; returns the length, 0 for an empty or missing cell.
inline int32_t fetch_cell(const RunState& r, const char* b, int32_t nbuf, int32_t term,
                          int32_t icol, char (&fld)[FLDMAX]) {
  int32_t l = fetch_cell_bytes(r, b, nbuf, term, icol, fld);
  trimlt(fld, l);
  return l;
}

// As fetch_cell, but a longer cell's first FLDMAX bytes end before a
// character that they would split, before the trim.
inline int32_t fetch_cell_whole_chars(const RunState& r, const char* b, int32_t nbuf,
                                      int32_t term, int32_t icol, char (&fld)[CELLBUF]) {
  int32_t l = fetch_cell_bytes(r, b, nbuf, term, icol, fld);
  if (l > FLDMAX) l = utf8_cut(fld, FLDMAX, l);
  trimlt(fld, l);
  return l;
}
