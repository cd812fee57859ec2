#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "app/headless/day_simulator.h"
#include "app/headless/sim_plot.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace sc {

namespace {

// Whether a file can be written at `path`, leaving nothing behind that was not there.
bool CanWrite(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (existed && fs::is_directory(path, ec)) return false;
    {
        std::ofstream probe(path, std::ios::app | std::ios::binary);
        if (!probe) return false;
    }
    if (!existed) fs::remove(path, ec);
    return true;
}

}  // namespace

// stackchef sim --days N [--accuracy A] [--reaction SECONDS] [--seed S] [--data-dir D] [--csv FILE]
//                [--plot FILE.png]
int RunSimCommand(const CommandArgs& argv) {
    long long days = 0;
    DaySimulator::Options options;
    std::string csvPath, plotPath;
    try {
        Args args(argv, {"days", "accuracy", "reaction", "csv", "plot"}, {});
        if (!args.Positional().empty())
            throw ArgsError("unexpected argument '" + args.Positional().front() + "'");
        if (!args.Has("days")) throw ArgsError("--days N is needed");
        days = args.GetInt("days", 0, 0, 10'000'000);
        options.accuracy = static_cast<float>(args.GetReal("accuracy", options.accuracy, 0.0, 1.0));
        options.reaction = static_cast<float>(args.GetReal("reaction", options.reaction, 0.0, 10.0));
        options.seed = static_cast<std::uint64_t>(args.GetInt("seed", 1, 0, 9223372036854775807LL));
        csvPath = args.Get("csv", "");
        plotPath = args.Get("plot", "");
        if (args.Has("csv") && csvPath.empty()) throw ArgsError("option --csv needs a file");
        if (args.Has("plot") && plotPath.empty()) throw ArgsError("option --plot needs a file");
        // Everything is checked before the data folder is touched.
        if (!csvPath.empty() && !CanWrite(csvPath))
            throw ArgsError("cannot write the CSV file '" + csvPath + "'");
        if (!plotPath.empty() && !CanWrite(plotPath))
            throw ArgsError("cannot write the plot '" + plotPath + "'");
        ApplyCommonOptions(args);
    } catch (const ArgsError& e) {
        return UsageError("sim", e.what());
    }

    if (!LockDataFolder("sim")) return 1;
    std::ofstream csvFile;
    if (!csvPath.empty()) csvFile.open(csvPath, std::ios::trunc | std::ios::binary);
    std::ostream& csv = csvPath.empty() ? std::cout : csvFile;
    // Each row is written out as its day ends, so a run stopped at any moment keeps its days.
    csv << DaySimulator::CsvHeader() << "\n" << std::flush;

    // SIGINT, SIGTERM and SIGHUP stop the run after the day in progress is dropped: its saved
    // days and their rows stay, and the process ends as the signal asked.
    static volatile std::sig_atomic_t stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = [](int signal) {
        stopSignal = signal;
        DaySimulator::RequestStop();
    };
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);

    // The game's information lines would bury the progress.
    Log::SetQuiet(true);
    std::vector<SimPlotDay> plotDays;
    int exitCode = 0;
    const auto start = std::chrono::steady_clock::now();
    auto lastReport = start;
    {
        DaySimulator sim(options);
        SimDayRow row;
        for (long long d = 1; d <= days; ++d) {
            std::string error;
            if (!sim.PlayDay(row, &error)) {
                if (!stopSignal) {
                    std::fprintf(stderr, "stackchef sim: %s\n", error.c_str());
                    exitCode = 1;
                }
                break;
            }
            csv << DaySimulator::CsvRow(row) << "\n" << std::flush;
            plotDays.push_back({row.level, row.globalLevel, row.locationId, row.coins, row.gems,
                                row.sessionType == GameSettings::Type::Boss, row.bossDefeated});
            const auto now = std::chrono::steady_clock::now();
            const double elapsed = std::chrono::duration<double>(now - start).count();
            if (d == days || std::chrono::duration<double>(now - lastReport).count() >= 5.0) {
                lastReport = now;
                std::fprintf(stderr, "sim: %lld/%lld days, %.2f days/s\n", d, days,
                             elapsed > 0 ? static_cast<double>(d) / elapsed : 0.0);
            }
            // A day whose progress could not be saved is not worth playing on from.
            if (!SaveManager::FirstError().empty() || stopSignal) break;
        }
    }
    if (!SaveManager::FirstError().empty()) {
        std::fprintf(stderr, "stackchef sim: %s\n", SaveManager::FirstError().c_str());
        exitCode = 1;
    }
    csv.flush();
    if (!plotPath.empty() && !plotDays.empty()) {
        char title[160];
        std::snprintf(title, sizeof title,
                      "STACKCHEF SIM: %zu DAYS, ACCURACY %.2f, REACTION %.2f S, SEED %llu", plotDays.size(),
                      options.accuracy, options.reaction, static_cast<unsigned long long>(options.seed));
        if (!WriteSimPlot(plotPath, plotDays, title)) {
            std::fprintf(stderr, "stackchef sim: could not write the plot '%s'\n", plotPath.c_str());
            exitCode = 1;
        }
    }
    if (!Engine::IsQuitRequested()) Engine::Quit();
    if (stopSignal) {
        std::fprintf(stderr, "stackchef sim: stopped by signal %d\n", static_cast<int>(stopSignal));
        return 128 + stopSignal;
    }
    return exitCode;
}

}  // namespace sc
