// Linked into the program to make a case the start-up benchmark must fail: the program holds
// 4 MiB more, touched so that it is resident. In huge pages where the system offers them, so that
// the extra memory costs next to no time and the memory budget is the one it trips.
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kExtra = std::size_t{4} << 20, kHugePage = std::size_t{2} << 20;

char* const extra = [] {
  void* const map =
      mmap(nullptr, kExtra + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return static_cast<char*>(nullptr);
  auto* const start = reinterpret_cast<char*>(
      (reinterpret_cast<std::uintptr_t>(map) + kHugePage - 1) & ~(kHugePage - 1));
  madvise(start, kExtra, MADV_HUGEPAGE);
  std::memset(start, 1, kExtra);
  return start;
}();

}  // namespace
