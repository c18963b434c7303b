// How long a large drawing takes to show in the program's window: generated drawings of 10,000 and
// 100,000 graphics (four layers, the first shown), stored as typed archives, are each opened by starting
// the program with the file, on a virtual X display of this benchmark's own (Xvfb). The screen's pixels
// are watched every few milliseconds, and each run reports the time from the program's start to the
// first sign of the program on the screen ("first_sign_s": the progress of a long open, or the window), to
// the window's first showing ("window_s") and to the first paint of the drawing ("first_paint_s", the
// benchmark's time). The headless benchmarks move the load's clock on by hand and never see this wait.
// Once the 10,000-graphic drawing has settled, a click on the canvas and a zoom-in key (Control and "=",
// typed through the X server's test extension) follow on our side, and "zoom_first_pixel_ms" is the time
// from the key to the first frame that differs, printed after the runs. Each drawing, once settled, also
// gets a click on the canvas and Edit > Select All (Control and "a"): "select_all_s" is the time from the
// key to the last frame that changed before the screen stood still again, the selection's knobs painted
// (or the progress of a long command gone), printed with its growth from 10,000 to 100,000 graphics.
// Where Inkscape is installed it opens the same drawing as SVG in the same run ("/inkscape" rows); without
// Xvfb or the program (a build without the UI) the benchmark says so and runs nothing.

#include "DrawingFiles.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "RatioReporter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1440;
constexpr int kScreenHeight = 900;
// A run that has not shown the drawing by then has failed.
constexpr double kLongestWait = 60;
// Once the dark pixels (the drawing's black outlines, the labels) have stayed the same for this long, the
// window has settled.
constexpr double kSettledFor = 1.5;
// The drawing counts as painted once this share of the dark pixels it adds to the settled window show.
constexpr double kPaintedShare = 0.8;
// The window counts as shown once this many pixels differ from the empty screen.
constexpr long kWindowPixels = 20000;
// The program shows its first sign (the progress of a long open, or the window) once this many do.
constexpr long kFirstSignPixels = 2000;
// The generated drawing's outlines darken at least this many more pixels than the bare window.
constexpr long kDrawingDarkPixels = 5000;

// A process started with its own environment; stopped and waited for when it goes.
struct Child {
    pid_t pid = -1;
    ~Child() { stop(); }
    void stop() {
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
};

// Starts arguments with the variables of environment added to this process's; out and err go nowhere.
pid_t startProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   int keepFd = -1) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    for (const std::string& variable : environment)
        ::putenv(const_cast<char*>(variable.c_str()));
    const int nowhere = ::open("/dev/null", O_RDWR);
    ::dup2(nowhere, 1);
    ::dup2(nowhere, 2);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            ::close(fd);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

// A virtual display of the benchmark's own for as long as the program runs.
struct VirtualDisplay {
    Child server;
    std::string name;

    bool start() {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return false;
        server.pid = startProgram({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                   std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                                   "-nolisten", "tcp"},
                                  {}, pipeFds[1]);
        ::close(pipeFds[1]);
        std::string number;
        char c;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeFds[0]);
        if (number.empty())
            return false;
        name = ":" + number;
        return true;
    }
};

VirtualDisplay& display() {
    static VirtualDisplay shown;
    return shown;
}

// The screen's pixels, read through Xlib.
class ScreenWatch {
public:
    explicit ScreenWatch(const std::string& name) : connection(XOpenDisplay(name.c_str())) {}
    ~ScreenWatch() {
        if (connection)
            XCloseDisplay(connection);
    }
    bool ok() const { return connection != nullptr; }
    // The pixels that are not the empty screen's black, and the dark ones among them.
    struct Counts {
        long shown = 0;
        long dark = 0;
        // Of every pixel and its place: tells one frame from another.
        std::uint64_t hash = 0;
    };
    Counts count() {
        XImage* image = XGetImage(connection, DefaultRootWindow(connection), 0, 0, kScreenWidth,
                                  kScreenHeight, AllPlanes, ZPixmap);
        Counts counts;
        if (!image)
            return counts;
        const bool wholeWords = image->bits_per_pixel == 32;
        for (int y = 0; y < kScreenHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + std::ptrdiff_t(y) *
                                                                                       image->bytes_per_line);
            for (int x = 0; x < kScreenWidth; ++x) {
                const unsigned long pixel = (wholeWords ? row[x] : XGetPixel(image, x, y)) & 0xffffff;
                counts.hash = (counts.hash ^ pixel) * 1099511628211u;
                if (pixel == 0)
                    continue;
                ++counts.shown;
                const unsigned long r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
                if (r + g + b < 3 * 110)
                    ++counts.dark;
            }
        }
        XDestroyImage(image);
        return counts;
    }

    // Clicks at the point, then presses and lets go of Control and "=", as the keyboard would, through
    // the X server's test extension (its library loaded at run time, as its headers are not installed);
    // false when the extension is not there.
    bool clickAt(int x, int y) {
        if (!fakes())
            return false;
        motion(connection, -1, x, y, 0);
        button(connection, 1, True, 0);
        button(connection, 1, False, 0);
        XSync(connection, False);
        return true;
    }
    bool typeZoomIn() { return typeWithControl(XK_equal); }
    bool typeSelectAll() { return typeWithControl(XK_a); }

private:
    bool typeWithControl(KeySym symbol) {
        if (!fakes())
            return false;
        const unsigned control = XKeysymToKeycode(connection, XK_Control_L);
        const unsigned typed = XKeysymToKeycode(connection, symbol);
        key(connection, control, True, 0);
        key(connection, typed, True, 0);
        key(connection, typed, False, 0);
        key(connection, control, False, 0);
        XSync(connection, False);
        return true;
    }
    bool fakes() {
        if (!key) {
            void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
            if (!library)
                return false;
            key = reinterpret_cast<KeyFake>(dlsym(library, "XTestFakeKeyEvent"));
            button = reinterpret_cast<ButtonFake>(dlsym(library, "XTestFakeButtonEvent"));
            motion = reinterpret_cast<MotionFake>(dlsym(library, "XTestFakeMotionEvent"));
        }
        return connection && key && button && motion;
    }
    using KeyFake = int (*)(Display*, unsigned, int, unsigned long);
    using ButtonFake = int (*)(Display*, unsigned, int, unsigned long);
    using MotionFake = int (*)(Display*, int, int, int, unsigned long);
    Display* connection;
    KeyFake key = nullptr;
    ButtonFake button = nullptr;
    MotionFake motion = nullptr;
};

struct Sample {
    double at;
    ScreenWatch::Counts counts;
};

struct Timings {
    double firstSign = 0;
    double window = 0;
    double firstPaint = 0;
    std::optional<double> zoomFirstPixel;
    std::optional<double> selectAll;
};

struct Watched {
    std::vector<Sample> samples;
    // The first sample of the window shown; none when it never showed.
    std::optional<std::size_t> window;
    // The first sample with anything of the program shown.
    std::optional<std::size_t> firstSign;
    // From the zoom key to the first frame after it that differs, when a zoom was asked for.
    std::optional<double> zoomFirstPixel;
    // From the Select All key to the last frame that changed before the screen settled.
    std::optional<double> selectAll;
};

// The canvas's middle, about: where the click that gives the window the keyboard goes.
constexpr int kClickX = kScreenWidth / 2;
constexpr int kClickY = kScreenHeight / 2;
// After the click, the window is given this long to show whatever the click changed.
constexpr double kClickSettle = 1.0;

// With the window settled: clicks on the canvas, waits, types the zoom-in key and times the first frame
// that differs; none when the keys could not be typed or nothing changed within the longest wait.
std::optional<double> timeZoomStep(ScreenWatch& watch) {
    if (!watch.clickAt(kClickX, kClickY))
        return std::nullopt;
    std::this_thread::sleep_for(std::chrono::duration<double>(kClickSettle));
    const std::uint64_t before = watch.count().hash;
    if (!watch.typeZoomIn())
        return std::nullopt;
    const Clock::time_point typed = Clock::now();
    for (;;) {
        const std::uint64_t now = watch.count().hash;
        const double after = std::chrono::duration<double>(Clock::now() - typed).count();
        if (now != before)
            return after;
        if (after > kLongestWait)
            return std::nullopt;
    }
}

// With the window settled: clicks on the canvas (which takes away any selection), waits, types Select All
// and times the last frame that changed before the screen stood still for kSettledFor; none when the keys
// could not be typed or nothing changed within the longest wait.
std::optional<double> timeSelectAll(ScreenWatch& watch) {
    if (!watch.clickAt(kClickX, kClickY))
        return std::nullopt;
    std::this_thread::sleep_for(std::chrono::duration<double>(kClickSettle));
    std::uint64_t last = watch.count().hash;
    if (!watch.typeSelectAll())
        return std::nullopt;
    const Clock::time_point typed = Clock::now();
    std::optional<double> lastChange;
    for (;;) {
        const std::uint64_t now = watch.count().hash;
        const double after = std::chrono::duration<double>(Clock::now() - typed).count();
        if (now != last) {
            last = now;
            lastChange = after;
        }
        if ((lastChange && after - *lastChange > kSettledFor) || after > kLongestWait)
            return after > kLongestWait ? std::nullopt : lastChange;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Starts a program and watches the screen until its window has settled, with at least drawnDark more
// dark pixels than bareDark once shown; the times are from its start.
Watched watchProgram(const std::vector<std::string>& arguments, const fs::path& home, long bareDark,
                     long drawnDark, bool zoom = false, bool selectAll = false) {
    Watched watched;
    ScreenWatch watch(display().name);
    if (!watch.ok())
        return watched;
    std::vector<Sample>& samples = watched.samples;
    const Clock::time_point start = Clock::now();
    Child program;
    program.pid = startProgram(arguments, {"DISPLAY=" + display().name, "HOME=" + home.string(),
                                           "XDG_RUNTIME_DIR=" + home.string(),
                                           "XDG_CONFIG_HOME=" + (home / "config").string()});
    const auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    double lastChange = 0;
    for (;;) {
        const double at = since();
        samples.push_back({at, watch.count()});
        if (samples.size() > 1 && samples.back().counts.dark != samples[samples.size() - 2].counts.dark)
            lastChange = at;
        if (samples.back().counts.shown > kFirstSignPixels && !watched.firstSign)
            watched.firstSign = samples.size() - 1;
        const bool shown = samples.back().counts.shown > kWindowPixels;
        if (shown && !watched.window)
            watched.window = samples.size() - 1;
        // The window may stand still while its drawing is built: settled only once the drawing shows.
        const bool drawn = shown && samples.back().counts.dark - bareDark >= drawnDark;
        if ((drawn && at - lastChange > kSettledFor) || at > kLongestWait)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (zoom && samples.back().at <= kLongestWait)
        watched.zoomFirstPixel = timeZoomStep(watch);
    if (selectAll && samples.back().at <= kLongestWait)
        watched.selectAll = timeSelectAll(watch);
    program.stop();
    if (std::getenv("VELONMAR_BENCH_VERBOSE"))
        for (const Sample& sample : samples)
            std::fprintf(stderr, "%.3f s: %ld shown, %ld dark\n", sample.at, sample.counts.shown,
                         sample.counts.dark);
    if (samples.back().at > kLongestWait)
        watched.window.reset();
    return watched;
}

// The dark pixels of the program's window showing an empty drawing: what the window itself draws.
std::optional<long> bareWindowDark(const std::vector<std::string>& arguments, const fs::path& home) {
    const Watched watched = watchProgram(arguments, home, 0, 0);
    if (!watched.window)
        return std::nullopt;
    return watched.samples.back().counts.dark;
}

// When the program's window first showed, and first showed most of the drawing, from its start; with
// zoom, then the zoom step's first pixel.
std::optional<Timings> timeFirstPaint(const std::vector<std::string>& arguments, const fs::path& home,
                                      long bareDark, bool zoom, bool selectAll) {
    const Watched watched = watchProgram(arguments, home, bareDark, kDrawingDarkPixels, zoom, selectAll);
    if (!watched.window)
        return std::nullopt;
    const std::vector<Sample>& samples = watched.samples;
    const long settled = samples.back().counts.dark;
    Timings timings;
    timings.window = samples[*watched.window].at;
    timings.firstSign = watched.firstSign ? samples[*watched.firstSign].at : timings.window;
    for (std::size_t i = *watched.window; i < samples.size(); ++i)
        if (double(samples[i].counts.dark - bareDark) >= kPaintedShare * double(settled - bareDark)) {
            timings.firstPaint = samples[i].at;
            break;
        }
    timings.zoomFirstPixel = watched.zoomFirstPixel;
    timings.selectAll = watched.selectAll;
    return timings;
}

fs::path& folder() {
    static fs::path made;
    return made;
}

// The generated drawing of count graphics as a typed archive, and as SVG for the peer.
bool writeDrawing(int count) {
    const fs::path archive = folder() / ("drawing-" + std::to_string(count) + ".vmddata");
    if (fs::exists(archive))
        return true;
    const platform::Ref<VLDDocument> drawing = generatedDrawing(count, 4);
    if (!drawing->saveToURL(archive.string(), *typeNameForDocumentType(kDocumentTypeBinary), nullptr))
        return false;
    platform::PlistData svg;
    if (!svgDataForDocument(*drawing, &svg))
        return true;
    std::ofstream out(folder() / ("drawing-" + std::to_string(count) + ".svg"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(svg.data()), static_cast<std::streamsize>(svg.size()));
    return true;
}

// The middle of values, a copy sorted.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Select All's time in the window, in seconds, each run's, by the drawing's count.
std::map<int, std::vector<double>>& selectAllTimes() {
    static std::map<int, std::vector<double>> all;
    return all;
}

// Each zoom step's first pixel, in ms, over every run.
std::vector<double>& zoomSteps() {
    static std::vector<double> all;
    return all;
}

void firstPaint(benchmark::State& state, int count, const std::vector<std::string>& program,
                const char* extension, bool zoom = false, bool selectAll = false) {
    if (!writeDrawing(0) || !writeDrawing(count)) {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    const fs::path file = folder() / ("drawing-" + std::to_string(count) + extension);
    if (!fs::exists(file)) {
        state.SkipWithError("no drawing in this form");
        return;
    }
    const auto freshHome = [](const std::string& name) {
        const fs::path home = folder() / ("home-" + name);
        fs::remove_all(home);
        fs::create_directories(home / "config");
        fs::permissions(home, fs::perms::owner_all);
        return home;
    };
    std::vector<std::string> empty = program;
    empty.push_back((folder() / (std::string("drawing-0") + extension)).string());
    const std::optional<long> bare = bareWindowDark(empty, freshHome("empty"));
    if (!bare) {
        state.SkipWithError("the window of an empty drawing never showed");
        return;
    }
    std::vector<std::string> arguments = program;
    arguments.push_back(file.string());
    Timings total;
    int runs = 0;
    for (auto _ : state) {
        const std::optional<Timings> timings =
            timeFirstPaint(arguments, freshHome(std::to_string(runs)), *bare, zoom, selectAll);
        if (!timings) {
            state.SkipWithError("the window never showed the drawing");
            return;
        }
        state.SetIterationTime(timings->firstPaint);
        total.firstSign += timings->firstSign;
        total.window += timings->window;
        total.firstPaint += timings->firstPaint;
        if (timings->zoomFirstPixel)
            zoomSteps().push_back(*timings->zoomFirstPixel * 1000);
        if (timings->selectAll)
            selectAllTimes()[count].push_back(*timings->selectAll);
        ++runs;
    }
    state.counters["first_sign_s"] = total.firstSign / runs;
    state.counters["window_s"] = total.window / runs;
    state.counters["first_paint_s"] = total.firstPaint / runs;
    if (const std::vector<double>& selected = selectAllTimes()[count]; !selected.empty())
        state.counters["select_all_s"] = median(selected);
}

// The growth of Select All in the window from 10,000 to 100,000 graphics (goal: at most x11).
void printSelectAllGrowth() {
    std::map<int, std::vector<double>>& times = selectAllTimes();
    if (times[10000].empty() || times[100000].empty()) {
        std::printf("select all in the window: not timed (no test extension in the X server)\n");
        return;
    }
    const double small = median(times[10000]);
    const double large = median(times[100000]);
    std::printf("select all in the window: %.3f s at 10,000 graphics, %.3f s at 100,000 (medians of %zu and "
                "%zu runs), x%.1f per x10 (goal: at most x11; quadratic: x100)\n",
                small, large, times[10000].size(), times[100000].size(), large / small);
}

bool onPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!onPath("Xvfb") || !fs::exists(VELONMAR_PROGRAM)) {
        std::printf("window-first-paint: skipped (needs Xvfb and the program, built with the UI)\n");
        return 0;
    }
    registerShapeGraphicClasses();
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    folder() = fs::temp_directory_path() / ("velonmar-window-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder());
    const GeneratedFolder removed{folder()};
    if (!display().start()) {
        std::printf("window-first-paint: skipped (Xvfb did not start)\n");
        return 0;
    }
    const bool withInkscape = onPath("inkscape");
    for (const int count : {10000, 100000}) {
        const std::string work = "window-first-paint-" + std::to_string(count);
        benchmark::RegisterBenchmark((work + "/ours").c_str(),
                                     [count](benchmark::State& state) {
                                         firstPaint(state, count, {VELONMAR_PROGRAM}, ".vmddata",
                                                    count == 10000, true);
                                     })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        if (withInkscape)
            benchmark::RegisterBenchmark((work + "/inkscape").c_str(),
                                         [count](benchmark::State& state) {
                                             firstPaint(state, count, {"inkscape", "--with-gui"}, ".svg");
                                         })
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    if (withInkscape)
        reporter.printRatios("inkscape", {"window-first-paint-10000", "window-first-paint-100000"});
    else
        std::printf("\n(Inkscape is not installed: only our side ran)\n");
    printSelectAllGrowth();
    std::vector<double>& zooms = zoomSteps();
    std::sort(zooms.begin(), zooms.end());
    if (zooms.empty())
        std::printf("zoom step on 10,000 graphics: not timed (no test extension in the X server)\n");
    else
        std::printf("zoom step on 10,000 graphics: first pixel %.1f ms after the key (median of %zu; "
                    "fastest %.1f, slowest %.1f)\n",
                    zooms[zooms.size() / 2], zooms.size(), zooms.front(), zooms.back());
    return 0;
}
