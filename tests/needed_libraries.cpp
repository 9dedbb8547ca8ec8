// The programs need the C library alone at run time: their dynamic sections
// record no other shared library as needed.  Built for optimised Linux builds
// only: a sanitizer build loads the sanitizers' runtimes, and at -O0 calls
// into the C++ runtime library stay that the optimiser removes.
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The object of type T at byte off of the file image f; false past its end.
template <typename T>
bool read_at(const std::string& f, uint64_t off, T& t) {
  if (off > f.size() || f.size() - off < sizeof t) return false;
  std::memcpy(&t, f.data() + off, sizeof t);
  return true;
}

// The names a 64-bit ELF file records as needed, in names; fails on a file
// that is not one or has no dynamic section.
testing::AssertionResult needed_libraries(const std::string& path, std::vector<std::string>& names) {
  std::ifstream in(path, std::ios::binary);
  const std::string f{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Elf64_Ehdr eh;
  if (!read_at(f, 0, eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
      eh.e_ident[EI_CLASS] != ELFCLASS64) {
    return testing::AssertionFailure() << path << " cannot be read as a 64-bit ELF file";
  }
  for (uint64_t i = 0; i < eh.e_shnum; ++i) {
    Elf64_Shdr sh, strtab;
    if (!read_at(f, eh.e_shoff + i * eh.e_shentsize, sh) || sh.sh_type != SHT_DYNAMIC) continue;
    if (!read_at(f, eh.e_shoff + uint64_t{sh.sh_link} * eh.e_shentsize, strtab)) break;
    Elf64_Dyn dyn;
    for (uint64_t o = sh.sh_offset; o < sh.sh_offset + sh.sh_size && read_at(f, o, dyn);
         o += sizeof dyn) {
      if (dyn.d_tag == DT_NEEDED && strtab.sh_offset + dyn.d_un.d_val < f.size()) {
        names.emplace_back(f.c_str() + strtab.sh_offset + dyn.d_un.d_val);
      }
    }
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << path << " has no dynamic section that can be read";
}

TEST(NeededLibraries, TheProgramsNeedTheCLibraryAlone) {
  for (const std::string program : {ZEMBIC_BIN, VARLON_BIN}) {
    std::vector<std::string> names;
    ASSERT_TRUE(needed_libraries(program, names));
    EXPECT_EQ(names, std::vector<std::string>{"libc.so.6"}) << program;
  }
}

// The reader on a file that records several libraries: this test's own
// program needs the C++ runtime library besides the C library.
TEST(NeededLibraries, TheReaderFindsEveryLibraryRecorded) {
  std::vector<std::string> names;
  ASSERT_TRUE(needed_libraries("/proc/self/exe", names));
  for (const std::string lib : {"libstdc++.so.6", "libc.so.6"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), lib), names.end()) << lib;
  }
}

}  // namespace
