// Instantiating a template read from a content file: a root and 19 parts, each with a component whose
// fields and references content sets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Engine.h"

namespace nw {
namespace {

// Times copying a 20-object template, together with destroying the copy and one engine step.
// BM_InstantiateTemplate registers Part as "BenchPart", the type name used in the JSON that
// WriteTwentyObjectTemplate puts in a temporary folder, so the two must stay in step. The template
// is requested once, ahead of the timed loop, which then only copies it.
class Part : public Component {
public:
    float weight = 0;
    Ref<Transform> anchor;
    void Update() override { weight += 0.001f; }
};

std::filesystem::path WriteTwentyObjectTemplate() {
    // The process id in the folder name keeps benchmarks running at the same time out of each
    // other's files.
    const auto root =
        std::filesystem::temp_directory_path() / ("nightward-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "templates");
    std::string children;
    for (int i = 0; i < 19; ++i) {
        if (i) children += ",";
        children += R"({"name": "Part)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
                    R"(, 0, 0], "components": [{"type": "BenchPart", "weight": 2.5, "anchor": "Part0"}]})";
    }
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the caller reads it.
    std::ofstream(root / "templates" / "twenty.json")
        << R"({"object": {"name": "Cart", "components": [{"type": "BenchPart", "anchor": "Part3"}], "children": [)"
        << children << "]}}";
    return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    content::TypeRegistry types;
    types.Component<Part>("BenchPart").Field("weight", &Part::weight).Field("anchor", &Part::anchor);
    const auto root = WriteTwentyObjectTemplate();
    {
        // This block ends the library and engine before their folder is removed, while the
        // registry outlives both.
        Engine engine;
        content::ContentLibrary library(engine, root, types);
        const TemplateRef cart = library.Template("templates/twenty.json");
        for (auto _ : state) {
            GameObject& copy = engine.Instantiate(*cart, nullptr, Vector3(1, 0, 2));
            engine.Destroy(&copy);
            engine.Step();  // destruction is applied at the end of the frame
        }
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw
