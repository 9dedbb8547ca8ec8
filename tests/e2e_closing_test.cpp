// Whole runs that end with few or no positions left, header-only and empty
// rosters, and a 3-character class ID.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_expect.h"
#include "e2e_harness.h"
#include "e2e_oracle.h"

namespace {

using namespace expect;
using oracle::rjust;

// A plain CSV roster "class.csv" (POS 0: the AID becomes the last column),
// a Class ID file and a restart record "New: 232, <used>, <seed>".
struct CsvRun {
  // The run's class number, class ID, used count and seed. Tests change the fields they vary
  // before calling run.
  Plan p;
  std::vector<std::string> rows;  // student rows without line end
  RunResult result;
  Expect e;
  std::string roster, names, ids;
  // held[s] marks each of the 232 shuffle positions given to a student in this run. The web page
  // and the text table are checked against it.
  std::vector<bool> held = std::vector<bool>(232, false);
  // The last shuffle position this run uses, zero-based, set by run.
  int idpos = 0;

  // Writes the roster, the Class ID file and the restart record, and runs the program. It then
  // builds the expected console and log in the order the program prints them, along with each
  // output file. The restart record makes the run carry on after idused positions with the seed.
  void run() {
    std::string in = "Name,Login\r\n";
    for (const auto& r : rows) in += r + "\r\n";
    const std::string cidfile = rjust(p.cls, 2) + "\n" + p.cid + std::string(4 - p.cid.size(), ' ') + "\n";
    const std::string restart = "New: 232, " + std::to_string(p.idused) + ", " + std::to_string(p.seed);
    result = run_in_folder(ZEMBIC_BIN, {.args = {"class.csv", "-", "0"},
                                        .files = {{"class.csv", in},
                                                  {"zembic.cid", cidfile},
                                                  {"zembic.lcs", restart + "\n"}}});
    // Student i takes shuffle entry idused + i: with idused 225 and two students, entries 225 and
    // 226.
    const auto idorg = oracle::shuffled(p.seed, 232);
    const auto aids = oracle::aids(p.cls);
    start(e);
    e.both("");  // end of the option phases
    class_readback(e, p);
    e.both("Reading file zembic.lcs");
    // The echoed restart record is padded with blanks to 79 columns.
    e.both(restart + std::string(79 - restart.size(), ' '));
    e.both("");
    roster_to_shuffle(e, p, "class.csv");
    roster = "Name,Login,AID\r\n";
    std::vector<std::string> recs(232);
    for (size_t i = 0; i < rows.size(); ++i) {
      const int s = idorg[p.idused + i];
      held[s] = true;
      // recs is indexed by shuffle position, not by row, and held tells which entries are filled.
      recs[s] = " AID=" + p.cid + aids[s] + ": " + rows[i];
      // The c >= 0 test leaves bytes above 0x7F, negative as char, alone, so UTF-8 and 8-bit text
      // pass. Only the listing gets '?': the roster line keeps the row as it is.
      for (char& c : recs[s]) if (c >= 0 && (c <= 31 || c == 127)) c = '?';  // control bytes
      roster += rows[i] + "," + p.cid + aids[s] + "\r\n";
      // Console and log show the record cut to 79 bytes, while zembic.nam.txt keeps it whole.
      e.both(recs[s].substr(0, 79));
      names += recs[s] + "\n";
    }
    ids = sorted_records(e, p, recs, held);
    // With idused 225 and two rows, idpos is 226, and the new restart line records idpos + 1 = 227
    // positions used.
    idpos = p.idused + static_cast<int>(rows.size()) - 1;
    first_unused(e, p, idpos);
    fresh_summary(e, static_cast<int>(rows.size()));
  }

  // Console, log and restart file are compared with their time stamps masked. The restart file
  // keeps the old record and adds one with the new used count and the same seed.
  void check_all() const {
    ASSERT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(mask_stamp(result.console), e.console);
    EXPECT_EQ(mask_stamp(result.file("zembic.log")), e.log);
    EXPECT_EQ(result.file("new_class.csv"), roster);
    EXPECT_EQ(result.file("zembic.nam.txt"), names);
    EXPECT_EQ(result.file("zembic.aid.txt"), ids);
    EXPECT_EQ(result.file("zembic.htm"), web_page(p, held));
    EXPECT_EQ(result.file("zembic.srt.txt"), text_table(p, held));
    EXPECT_EQ(mask_stamp(result.file("zembic.lcs")),
              "New: 232, " + std::to_string(p.idused) + ", " + std::to_string(p.seed) + "\n" +
                  "ccyymmdd hhmmss Limit, Used, and Seed: 232, " + std::to_string(idpos + 1) +
                  ", " + std::to_string(p.seed) + "\n");
  }
};

// Rows "Student 1,s100", "Student 2,s101" and so on, each with a name and a login column.
std::vector<std::string> students(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("Student " + std::to_string(i + 1) + ",s" + std::to_string(100 + i));
  return v;
}

// 232 - 225 - 2 leaves five unused positions, shown as one row of five.
TEST(WholeRunClosing, FivePositionsLeftGiveOneRowOfFive) {
  CsvRun c;
  c.p.idused = 225;
  c.rows = students(2);
  c.run();
  c.check_all();
  EXPECT_NE(c.result.console.find("First few still unused AID strings preceded by sort numbers:\n"
                                  "Num:"),
            std::string::npos);
}

// 232 - 215 - 2 leaves fifteen, shown as rows of ten and five, here with a negative seed.
TEST(WholeRunClosing, FifteenPositionsLeftGiveRowsOfTenAndFive) {
  CsvRun c;
  c.p.idused = 215;
  c.p.seed = -5;
  c.rows = students(2);
  c.run();
  c.check_all();
}

// 229 + 3 = 232 positions used, so none is left and an empty line follows the heading at once.
TEST(WholeRunClosing, AllPositionsUsedLeaveTheTableEmpty) {
  CsvRun c;
  c.p.idused = 229;
  c.p.seed = 0;
  c.rows = students(3);
  c.run();
  c.check_all();
  EXPECT_NE(c.result.console.find("First few still unused AID strings preceded by sort numbers:\n\n"),
            std::string::npos);
}

// With no students, nothing is taken from the shuffle even though 300 is past its 232 positions.
// The table is empty: the console has the heading, an empty line and the warning, and the log has
// a dash line between them.
TEST(WholeRunClosing, RecordCountingMoreThanTheCandidatesLeavesTheTableEmpty) {
  CsvRun c;
  c.p.idused = 300;  // a header-only roster: no new position is needed
  c.run();
  const std::string heading = "First few still unused AID strings preceded by sort numbers:\n";
  const std::string warning = " ** WARNING: Input file has a header only: class.csv\n\n";
  EXPECT_EQ(c.result.status, 0);
  EXPECT_NE(c.result.console.find(heading + "\n" + warning), std::string::npos);
  EXPECT_NE(c.result.file("zembic.log").find(heading + kDash79 + "\n\n" + warning),
            std::string::npos);
}

// The web page shows "&", "<" and ">" of a class ID as entities and a UTF-8
// character outside ASCII as a reference; the text table keeps it as typed.
TEST(WholeRunClosing, SeventeenStudentsWithAThreeCharacterClassId) {
  // page is the class ID as the web page writes it. "\xE4\xB8\xAD" decodes to 4·4096 + 56·64 + 45
  // = 20013, and "\xE9&1" is not UTF-8, so its bytes stay and only & becomes an entity.
  for (const auto& [cid, page] : {std::pair{"ab3", "ab3"},
                                  {"<b1", "&lt;b1"},
                                  {"a>1", "a&gt;1"},
                                  {"&lt", "&amp;lt"},
                                  {"\xC3\xA9" "1", "&#233;1"},
                                  {"\xE2\x82\xAC", "&#8364;"},
                                  {"\xE9" "1<", "\xE9" "1&lt;"},  // 8-bit text
                                  {"\xE9&1", "\xE9&amp;1"},
                                  {"&&&", "&amp;&amp;&amp;"},       // the longest page text
                                  {"\xE4\xB8\xAD", "&#20013;"},  // a five-digit reference
                                  {"\x7F\xC2\x80", "\x7F&#128;"}}) {
    SCOPED_TRACE(cid);
    CsvRun c;
    c.p.cls = 7;
    c.p.cid = cid;
    c.p.page_cid = page;
    const std::string cell = std::string("<td>") + page;
    c.rows = students(17);
    c.run();
    c.check_all();
    const std::string& htm = c.result.file("zembic.htm");
    const std::string& srt = c.result.file("zembic.srt.txt");
    const std::string entry = std::string(" ") + cid;
    int cells = 0, entries = 0;
    // Every student row holds a cell that starts with the page form, and every text table entry
    // holds a blank and the ID as typed: 17 of each.
    for (size_t p = htm.find(cell); p != std::string::npos; p = htm.find(cell, p + 1)) ++cells;
    for (size_t p = srt.find(entry); p != std::string::npos; p = srt.find(entry, p + 1)) ++entries;
    EXPECT_EQ(cells, 17);
    EXPECT_EQ(entries, 17);
    EXPECT_NE(htm.find("<td>______</td>"), std::string::npos);
  }
}

// A Canvas-style roster with only its header and the Points Possible line. The new roster gets an
// AIDsort column with 0.00 in that line, the listings hold only the A00 line, and the restart file
// records 0 positions used.
TEST(WholeRunClosing, CanvasHeaderOnly) {
  Plan p;
  const std::string in =
      "Student,ID,SIS Login ID,Root Account,Section\r\n    Points Possible,,,,\r\n";
  RunResult r = run_in_folder(ZEMBIC_BIN, {.args = {"-", "-", "-", "-", "-", "-", "12345"},
                                           .files = {{"zembic.csv", in}, {"zembic.cid", " 0\n    \n"}}});
  Expect e;
  start(e);
  canvas_options(e);
  class_readback(e, p);
  roster_to_shuffle(e, p, "zembic.csv");
  no_student_end(e, p, " ** WARNING: Input file has a header only: zembic.csv");
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_EQ(mask_stamp(r.console), e.console);
  EXPECT_EQ(mask_stamp(r.file("zembic.log")), e.log);
  EXPECT_EQ(r.file("new_zembic.csv"),
            "Student,ID,SIS Login ID,Root Account,Section,AIDsort\r\n    Points Possible,,,,,0.00\r\n");
  EXPECT_EQ(r.file("zembic.nam.txt"), " AID=A00: Ideal Student (instructor email)\n");
  EXPECT_EQ(r.file("zembic.aid.txt"), " AID=A00:   0 Ideal Student (instructor email)\n");
  EXPECT_EQ(mask_stamp(r.file("zembic.lcs")), "ccyymmdd hhmmss Limit, Used, and Seed: 232, 0, 12345\n");
}

// A plain text roster that is one header line without a line end: the file
// ended with it, whatever the class ID and SEP are.
TEST(WholeRunClosing, PlainTextHeaderOnlyWithoutLineEnd) {
  // The new roster is "X", the separator and the header, with no line end added. The separator is
  // ": " for SEP "-" and the byte itself for the 8-bit SEP \xE9.
  struct Case {
    std::string prog, roster, cid, sep, out;
  };
  const Case cases[] = {
      {"zembic", "Title", " 0\n    \n", "-", "X: Title"},
      {"zembic", "ab", " 0\nx7\n", "-", "X: ab"},
      {"zembic", "ab", " 0\n\xE9" "1\n", "-", "X: ab"},   // 8-bit class ID
      {"varlon", "ab", "3\n12\n", "\xE9", "X\xE9" "ab"},  // 8-bit SEP
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const std::string in = c.prog + ".txt";
    RunResult r = run_in_folder(c.prog == "zembic" ? ZEMBIC_BIN : VARLON_BIN,
                                {.args = {"-", "-", "-", "1X", c.sep, "-", "12345"},
                                 .files = {{in, c.roster}, {c.prog + ".cid", c.cid}}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.file("new_" + in), c.out);
    EXPECT_NE(r.console.find(" ** WARNING: Input file has a header only: " + in + "\n\n"),
              std::string::npos);
  }
}

// An empty roster leaves empty output files, warns that the input is empty and still ends with
// status 0.
TEST(WholeRunClosing, EmptyPlainTextRoster) {
  Plan p;
  p.cid = "k";
  RunResult r = run_in_folder(ZEMBIC_BIN, {.args = {"-", "-", "-", "-", "-", "-", "12345"},
                                           .files = {{"zembic.txt", ""}, {"zembic.cid", " 0\nk   \n"}}});
  Expect e;
  start(e);
  e.both("");
  class_readback(e, p);
  roster_to_shuffle(e, p, "zembic.txt");
  no_student_end(e, p, " ** WARNING: Input file is empty: zembic.txt");
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_EQ(mask_stamp(r.console), e.console);
  EXPECT_EQ(mask_stamp(r.file("zembic.log")), e.log);
  EXPECT_EQ(r.file("new_zembic.txt"), "");
  EXPECT_EQ(r.file("zembic.nam.txt"), "");
  EXPECT_EQ(r.file("zembic.aid.txt"), "");

  // Also with a class ID that is not UTF-8 text; a byte-order mark alone goes
  // out with no line.
  for (const std::string in : {"", "\xEF\xBB\xBF"}) {
    // Neither an empty file nor a lone byte-order mark gives an output line. The class ID "\xE9"
    // "1" is not UTF-8 text and does not stop the run.
    const RunResult m = run_in_folder(
        ZEMBIC_BIN, {.args = {"-", "-", "-", "-", "-", "-", "12345"},
                     .files = {{"zembic.txt", in}, {"zembic.cid", " 0\n\xE9" "1  \n"}}});
    ASSERT_EQ(m.status, 0) << m.console;
    EXPECT_EQ(m.file("new_zembic.txt"), "");
    EXPECT_NE(m.console.find(" ** WARNING: Input file is empty: zembic.txt\n"), std::string::npos);
  }
}

}  // namespace
