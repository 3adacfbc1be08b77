// One full screen painted through marlDrawable and the same screen through raw Cairo calls:
// 60 lines of text, 200 filled rectangles and 40 images read from files. Prints the ratio.
#include "DrawingContext.h"
#include "Surface.h"
#include "marlDrawable.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kLines = 60;
constexpr int kRects = 200;
constexpr int kImages = 40;

// Both painters open the icons by path for each image they draw, so the folder has to stay on disk
// until the last benchmark has finished.
struct Scene {
    std::vector<std::string> images;
    std::string folder;
    Scene() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string; only after the call does it hold the folder's real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "tovi-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        // Four icons of 48 x 48, reused in turn.
        for (int i = 0; i < 4; ++i) {
            cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 48, 48);
            cairo_t* cr = cairo_create(icon);
            // Red rises and blue falls with i, so the four files differ: icon 0 is (0, 0.5, 1.0)
            // and icon 3 is (0.6, 0.5, 0.4).
            cairo_set_source_rgb(cr, 0.2 * i, 0.5, 1.0 - 0.2 * i);
            cairo_paint(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, 8, 8, 32, 32);
            cairo_fill(cr);
            cairo_destroy(cr);
            const std::string path = folder + "/icon" + std::to_string(i) + ".png";
            cairo_surface_write_to_png(icon, path.c_str());
            cairo_surface_destroy(icon);
            images.push_back(path);
        }
    }
    ~Scene() {
        // The overload that takes an error_code reports failure through it instead of throwing,
        // which would end the program from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static std::string line(int i) {
        return "Line " + std::to_string(i) + ": 2 x Shampoo and conditioner, salon size          $24.99";
    }
};

Scene& scene() {
    // Built on the first call and destroyed at normal program exit, so every benchmark shares the
    // same four files.
    static Scene s;
    return s;
}

// What to paint: everything, or only the rectangles, the text or the images.
enum Content { kAll = 0, kRectsOnly = 1, kTextOnly = 2, kImagesOnly = 3 };

// Used inside the loop conditions of both painters. The answer does not change during a loop, so
// unwanted content ends its loop before the first item. The background is outside these checks and
// is painted for every content.
bool paints(int content, Content which) {
    return content == kAll || content == which;
}

void paintWithDrawable(marlDrawable& d, int content) {
    const Scene& s = scene();
    // Sizes given to marlRect are one more than those given to Cairo for the same shape: 1281 x
    // 1025 here against 1280 x 1024 there, and 60 x 36 against 59 x 35 for the small rectangles.
    // Change both painters together.
    d.fillRectWithColor(marlRect(0, 0, kWidth + 1, kHeight + 1), marlColor(250, 250, 250));
    // Twenty rectangles to a row, ten rows. The last one, i = 199, is in column 19 and row 9, so
    // it starts at (1216, 360) and ends above the text, which begins at y = 400.
    for (int i = 0; i < kRects && paints(content, kRectsOnly); ++i)
        d.fillRectWithColor(marlRect((i % 20) * 64, (i / 20) * 40, 60, 36), marlColor(i % 256, 100, 200));
    d.setFont(L"Arial", 10, 0, 0, 0);
    d.setForegroundColor(marlColor(0, 0, 0));
    // Lines are 10 apart but 18 high, so neighbours overlap. The last starts at 400 + 59 * 10 =
    // 990 and still ends inside the 1024 pixel surface.
    for (int i = 0; i < kLines && paints(content, kTextOnly); ++i)
        d.drawText(marlString::fromUtf8(Scene::line(i)), marlRect(10, 400 + i * 10, 600, 18), 0, 1, 1);
    // Ten images to a row, four rows, to the right of the text, which ends at x = 610. Image 39
    // uses icon 3 and lands at (640 + 9 * 60, 420 + 3 * 60) = (1180, 600).
    for (int i = 0; i < kImages && paints(content, kImagesOnly); ++i) {
        marlRect placed;
        d.drawImage(marlString::fromUtf8(s.images[i % 4]),
                    marlRect(640 + (i % 10) * 60, 420 + (i / 10) * 60, 49, 49), 0, placed, 4);
    }
}

void paintWithCairo(cairo_t* cr, PangoLayout* layout, int content) {
    const Scene& s = scene();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 250 / 255.0, 250 / 255.0, 250 / 255.0);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_fill(cr);
    for (int i = 0; i < kRects && paints(content, kRectsOnly); ++i) {
        cairo_set_source_rgb(cr, (i % 256) / 255.0, 100 / 255.0, 200 / 255.0);
        cairo_rectangle(cr, (i % 20) * 64, (i / 20) * 40, 59, 35);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = 0; i < kLines && paints(content, kTextOnly); ++i) {
        const std::string text = Scene::line(i);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        cairo_save(cr);
        cairo_rectangle(cr, 10, 400 + i * 10, 599, 17);
        cairo_clip(cr);
        cairo_move_to(cr, 10, 400 + i * 10);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
    }
    for (int i = 0; i < kImages && paints(content, kImagesOnly); ++i) {
        // The file is decoded again for each of the 40 images, so the raw time includes the PNG
        // reading too.
        cairo_surface_t* image = cairo_image_surface_create_from_png(s.images[i % 4].c_str());
        cairo_set_source_surface(cr, image, 640 + (i % 10) * 60, 420 + (i / 10) * 60);
        // Paint covers the whole surface, but outside its 48 x 48 pixels the source is
        // transparent, so only the icon's area changes.
        cairo_paint(cr);
        // The context holds its own reference to the source surface, so this gives up only the
        // local one.
        cairo_surface_destroy(image);
    }
}

void BM_ScreenThroughDrawable(benchmark::State& state) {
    // The drawable is handed a pointer to the context, and the context is built on the surface.
    // Declared in this order, they are destroyed in the reverse one, each before what it rests on.
    auto surface = platform::Surface::createImage(kWidth, kHeight);
    platform::DrawingContext context(*surface);
    marlDrawable drawable;
    drawable.getGraphic().attachDC(&context);
    for (auto _ : state) {
        paintWithDrawable(drawable, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(surface->pixelAt(5, 5));
    }
}
// The arguments 0 to 3 are the Content values. They also become the name suffixes, such as /2 for
// text only, by which main looks up the times.
BENCHMARK(BM_ScreenThroughDrawable)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ScreenThroughRawCairo(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Arial");
    // An absolute size is in device units times PANGO_SCALE, so the text is 13 pixels whatever the
    // font resolution.
    pango_font_description_set_absolute_size(font, 13 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    for (auto _ : state) {
        paintWithCairo(cr, layout, static_cast<int>(state.range(0)));
        // Cairo requires a flush before the pixels of an image surface are read directly.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_ScreenThroughRawCairo)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration, so that the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With --benchmark_repetitions the median stands for the run; without, the one run does.
        for (const Run& run : runs) {
            // The run name carries no aggregate suffix, so a median and the repetitions it came
            // from share one key.
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times[name] = run.GetAdjustedRealTime();
        }
        // The base class still prints the usual table; this override only listens in.
        ConsoleReporter::ReportRuns(runs);
    }
    // Prefers the median and gives 0 for a benchmark that did not run, for instance one left out
    // by a filter. main prints no ratio for such a pair.
    double timeOf(const std::string& name) const {
        if (const auto median = medians.find(name); median != medians.end())
            return median->second;
        const auto time = times.find(name);
        return time == times.end() ? 0 : time->second;
    }
    std::map<std::string, double> times;
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* contents[] = {"whole screen", "rectangles only", "text only", "images only"};
    for (int content = 0; content < 4; ++content) {
        // The index serves as benchmark argument and as position in contents, so that array must
        // follow the order of the Content values.
        const double drawable = reporter.timeOf("BM_ScreenThroughDrawable/" + std::to_string(content));
        const double raw = reporter.timeOf("BM_ScreenThroughRawCairo/" + std::to_string(content));
        if (drawable > 0 && raw > 0)
            std::printf("marlDrawable / raw Cairo, %s: %.2f\n", contents[content], drawable / raw);
    }
    benchmark::Shutdown();
    return 0;
}
