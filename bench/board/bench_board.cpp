// Speed of the board queries on a typical field (11 x 20) and on a full board
// (11 x 200), and of reading a level document of 200 tiles. The queries should
// stay well under 5 µs on the typical field and grow linearly with the number
// of bubbles they visit.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "board/BubbleMatrix.h"
#include "levels/XMLLevel.h"
#include "platform/Log.h"

namespace {

using namespace hp;

class BenchBubble : public IMatrixBubble {
public:
    BenchBubble(BubbleType t, BubbleColor c) : type(t), color(c) {}
    BubbleType GetType() const override { return type; }
    BubbleColor GetColor() const override { return color; }
    Vec2 GetMatrixPosition() const override { return cell; }
    void SetUpPos(Vec2 c) override { cell = c; }
    bool GetIsAnchor() const override { return anchor; }
    void SetIsAnchor(bool a) override { anchor = a; }
    Vec2 GetWorldPosition() const override { return {0, -cell.x}; }

    BubbleType type;
    BubbleColor color;
    Vec2 cell{-1000, -1000};
    bool anchor = false;
};

int rowWidth(int row) { return (row & 1) ? 10 : 11; }

struct Board {
    Board() : matrix(0, 11) {}
    BenchBubble* put(int r, int c, BubbleColor color) {
        bubbles.push_back(std::make_unique<BenchBubble>(BubbleType::Color, color));
        matrix.Insert(bubbles.back().get(), r, c, true, true);
        return bubbles.back().get();
    }
    BubbleMatrix matrix;
    std::vector<std::unique_ptr<BenchBubble>> bubbles;
};

// Every cell of rows 0 .. rows-1 holds a red bubble: one group of all of them.
void BM_GetColorCluster(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Board b;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rowWidth(r); ++c) b.put(r, c, BubbleColor::Red);
    IMatrixBubble* start = b.matrix.GetBubble(rows / 2, 5);
    size_t visited = 0;
    for (auto _ : state) {
        auto group = b.matrix.GetColorCluster(start);
        visited = group.size();
        benchmark::DoNotOptimize(group.data());
    }
    state.SetComplexityN(static_cast<int64_t>(visited));
    state.counters["bubbles"] = static_cast<double>(visited);
}

// A typical field of 20 rows: a red group over the top five rows (53 bubbles),
// mixed colours below.
void BM_GetColorClusterTypical(benchmark::State& state) {
    Board b;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> colour(2, 7);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < rowWidth(r); ++c)
            b.put(r, c, r < 5 ? BubbleColor::Red : static_cast<BubbleColor>(colour(rng)));
    IMatrixBubble* start = b.matrix.GetBubble(2, 5);
    size_t visited = 0;
    for (auto _ : state) {
        auto group = b.matrix.GetColorCluster(start);
        visited = group.size();
        benchmark::DoNotOptimize(group.data());
    }
    state.counters["bubbles"] = static_cast<double>(visited);
}

// Rows below 1 hang through the single cell (1, 5); that cell has just been emptied.
void BM_GetIsolatedBubbles(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Board b;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rowWidth(r); ++c)
            if (r != 1 || c == 5) b.put(r, c, static_cast<BubbleColor>(1 + (r * 7 + c) % 7));
    b.matrix.Remove(Vec2{1, 5});
    size_t visited = 0;
    for (auto _ : state) {
        auto cut = b.matrix.GetIsolatedBubbles(Vec2{1, 5});
        visited = cut.size();
        benchmark::DoNotOptimize(cut.data());
    }
    state.SetComplexityN(static_cast<int64_t>(visited));
    state.counters["bubbles"] = static_cast<double>(visited);
}

// A field of mixed colours with a third of its cells empty.
void BM_GetAllPosNull(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Board b;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> colour(1, 7), hole(0, 2);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rowWidth(r); ++c)
            if (r == 0 || hole(rng) != 0) b.put(r, c, static_cast<BubbleColor>(colour(rng)));
    size_t found = 0;
    std::vector<NullConnectBall> cells;  // the board controller's list, reused shot after shot
    for (auto _ : state) {
        if (state.range(1)) {
            b.matrix.getAllPosNullAndConnectWithBubble(1e9f, cells);
        } else {
            cells = b.matrix.getAllPosNullAndConnectWithBubble(1e9f);
        }
        found = cells.size();
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetComplexityN(static_cast<int64_t>(b.bubbles.size()));
    state.counters["bubbles"] = static_cast<double>(b.bubbles.size());
    state.counters["cells"] = static_cast<double>(found);
}

void BM_ParseLevelDocument(benchmark::State& state) {
    XMLLevel level;
    level.Rows = 20;
    level.Columns = 11;
    level.TotalBalls = 40;
    level.RatingScores = std::vector<int>{1000, 2000, 3000};
    for (int r = 0; r < 20 && level.Tiles.size() < 200; ++r)
        for (int c = 0; c < rowWidth(r) && level.Tiles.size() < 200; ++c) level.Tiles.push_back({13, 1 + c % 7, r, c});
    const std::string text = level.ToXml();
    for (auto _ : state) {
        XMLLevel parsed = XMLLevel::Parse(text, "Levels/Level1");
        benchmark::DoNotOptimize(parsed.Tiles.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_WriteLevelDocument(benchmark::State& state) {
    XMLLevel level;
    level.RatingScores = std::vector<int>{1000, 2000, 3000};
    for (int i = 0; i < 200; ++i) level.Tiles.push_back({13, 1 + i % 7, i / 11, i % 11});
    for (auto _ : state) {
        std::string text = level.ToXml();
        benchmark::DoNotOptimize(text.data());
    }
}

}  // namespace

BENCHMARK(BM_GetColorCluster)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Complexity(benchmark::oN);
BENCHMARK(BM_GetIsolatedBubbles)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Complexity(benchmark::oN);
BENCHMARK(BM_GetColorClusterTypical);
// Second argument: 0 returns a new list, 1 fills a kept one.
BENCHMARK(BM_GetAllPosNull)->ArgsProduct({{20, 50, 100, 200}, {0}})->Complexity(benchmark::oN);
BENCHMARK(BM_GetAllPosNull)->ArgsProduct({{20, 50, 100, 200}, {1}})->Complexity(benchmark::oN);
BENCHMARK(BM_ParseLevelDocument);
BENCHMARK(BM_WriteLevelDocument);

int main(int argc, char** argv) {
    hp::Log::setStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
