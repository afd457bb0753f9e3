// Throughput of the cipher against a memcpy of the same size.
#include "cipher.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// Returns n bytes from a Mersenne Twister with a fixed seed, so every run and every benchmark
// works on the same data; each char keeps the low 8 bits of a 64-bit draw.
std::string aleatoire(std::size_t n) {
    std::mt19937_64 alea(42);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(alea());
    return s;
}

const char motdepasse[] = "Mot2Passe!";

void BM_memcpy(benchmark::State& state) {
    const std::string src = aleatoire(state.range(0));
    std::string dst(src.size(), '\0');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        // Without these two calls the copy into dst, which nothing reads, could be dropped from
        // the timed loop.
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_cryptage(benchmark::State& state) {
    const std::string texte = aleatoire(state.range(0));
    for (auto _ : state) {
        // Each iteration builds and frees a new result string, so its allocation is part of the
        // time.
        std::string c = cipher::cryptage(texte, motdepasse);
        benchmark::DoNotOptimize(c.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_decryptage(benchmark::State& state) {
    // The ciphertext is made once, outside the timed loop.
    const std::string c = cipher::cryptage(aleatoire(state.range(0)), motdepasse);
    std::string texte;
    for (auto _ : state) {
        cipher::decryptage(c, motdepasse, texte);
        benchmark::DoNotOptimize(texte.data());
    }
    // The cipher's input size is counted, not the ciphertext's, so the rate compares with
    // BM_cryptage.
    state.SetBytesProcessed(state.iterations() * state.range(0)); // bytes of text
}

} // namespace

// 1 << 20 is 1 MB and 64 << 20 is 64 MB.
BENCHMARK(BM_memcpy)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cryptage)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_decryptage)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
