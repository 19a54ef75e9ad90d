// The floor that every benchmark reading a file is set against: read() of
// the whole file into one buffer that is reused, with the page cache warm,
// in the same process and timed the same way as the code it is set beside.
//
// A benchmark names the one it is set against with SetBaseline; bench/report
// prints each figure beside that baseline with the ratio.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench_support {

// Reads the whole file into `buffer`, piece by piece; the bytes read, or -1.
inline std::int64_t ReadWholeFile(const std::string& path, std::vector<char>& buffer) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  std::int64_t total = 0;
  ssize_t got = 0;
  while ((got = ::read(descriptor, buffer.data(), buffer.size())) > 0) total += got;
  ::close(descriptor);
  benchmark::DoNotOptimize(buffer.data());
  return got < 0 ? -1 : total;
}

// The benchmark body of the plain read, `bufferSize` bytes at a time.
inline void PlainRead(benchmark::State& state, const std::string& path, std::size_t bufferSize) {
  std::vector<char> buffer(bufferSize);
  std::int64_t size = 0;
  for (auto _ : state) {
    size = ReadWholeFile(path, buffer);
    if (size < 0) return state.SkipWithError("cannot read the file");
  }
  state.SetBytesProcessed(state.iterations() * size);
}

// Marks `state`'s figure as set against the benchmark named `baseline`.
inline void SetBaseline(benchmark::State& state, const std::string& baseline) {
  state.SetLabel("baseline=" + baseline);
}

}  // namespace bench_support
