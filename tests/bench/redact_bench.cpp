// The personal-data scan over 2,000 recognised words of mixed text (signatures, logs, an
// invoice, a Chinese form, prose). Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "redact/redact_scan.h"
#include "support/redact_layout.h"

namespace {

const std::vector<OcrLine>& mixed_lines() {
    static const std::vector<OcrLine> lines = [] {
        const char* specs[] = {
            "Jane Doe, Senior Engineer, Acme Corp.",
            "Email: jane.doe@acme-corp.com Phone: +1 (415) 555-0132",
            "Address: 12 Main Street, Springfield, IL 62701",
            "2024-05-14 10:32:07 INFO auth: login ok user=admin from 192.168.1.20 "
            "token=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl",
            "GET /api/v1/items?page=2&api_key=Zx81Qa77Lm HTTP/1.1 200 in 35 ms",
            "Card number: 4111 1111 1111 1111 Exp: 09/27 CVV: 123",
            "Total: $1,234.56 (incl. VAT 19%) IBAN: DE89 3704 0044 0532 0130 00",
            "姓~名~：~王~小~明^電~話~：~0912-345-678",
            "身~分~證~字~號~：~A123456789",
            "The meeting moved to Tuesday at 10:30 in room 204, see the notes from 2023.",
            "Please address questions about the token system to the help desk.",
            "我~們~明~天~下~午~三~點~在~會~議~室~見~面~，~請~準~時~出~席~。",
        };
        std::vector<OcrLine> out;
        size_t words = 0;
        for (float y = 16; words < 2000; y += 30)
            for (const char* spec : specs) {
                if (words >= 2000) break;
                out.push_back(lay_out_line(spec, y).line);
                words += out.back().words.size();
            }
        return out;
    }();
    return lines;
}

void bm_redact_collect_2000_words(benchmark::State& state) {
    const std::vector<OcrLine>& lines = mixed_lines();
    size_t words = 0;
    for (const OcrLine& l : lines) words += l.words.size();
    size_t rects = 0;
    for (auto _ : state) {
        std::vector<CoverRect> found = redact_collect(lines);
        rects = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["words"] = static_cast<double>(words);
    state.counters["rects"] = static_cast<double>(rects);
}
BENCHMARK(bm_redact_collect_2000_words)->Unit(benchmark::kMillisecond);

}  // namespace
