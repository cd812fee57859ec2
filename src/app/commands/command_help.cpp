/*
 * Prints the usage texts of the stackchef program: the overall help, the help of one command, and
 * a manual page in roff. One static table holds each entry's synopsis, description and options,
 * and a second list holds the common options; the terminal help and the manual page both read
 * them, so new wording reaches both. The order of the commands and their one-line summaries come
 * from AllCommands instead, which is joined to the table by name alone. Terminal output is plain
 * text in columns, while table text bound for the manual page is escaped first.
 */
#include "app/commands/command_help.h"

#include <cstdio>
#include <sstream>

#include "app/commands/commands.h"

#ifndef STACKCHEF_VERSION
// Used when the build passes no STACKCHEF_VERSION; `stackchef --version` then prints "stackchef
// 0". The macro has to expand to a string literal, quotes included, because ProgramVersion returns
// it as a const char*.
#define STACKCHEF_VERSION "0"
#endif

namespace sc {
namespace {

// Entries are found by name through FindCommandHelp, so their order here reaches no output. A name
// must equal the one in AllCommands letter for letter. Without a match the command still runs, but
// its --help falls back to the program help, `stackchef help NAME` calls it unknown, and the
// manual page has only its one-line usage.
const std::vector<CommandHelp>& Entries() {
    // Built once on the first call and kept until the process ends, so the pointers
    // FindCommandHelp hands out stay valid and nobody frees them. The fields are filled by
    // position and must follow the order of CommandHelp: name, synopsis, description, options.
    static const std::vector<CommandHelp> entries{
        {"play",
         "[play] [--scene NAME] [--size WxH] [--frames N] [--capture FILE.png] [--headless] [--autoplay]\n"
         "play --skeleton FILE [--size WxH] [--frames N]",
         "Starts the game in a window; it is the command when none is named. The window can be\n"
         "resized, and F11 or Alt+Enter puts it full screen; its size and place are kept for the\n"
         "next start. Game controllers may come and go while it runs.",
         {{"--scene NAME", "the scene to open instead of the home screen (shot --list names them)"},
          {"--size WxH", "the window's size in pixels, 16 to 8192 each (default 540x960, or the last one)"},
          {"--frames N", "quit after N frames"},
          {"--capture FILE.png", "write the last frame (frame 120 without --frames) to a picture"},
          {"--skeleton FILE", "show a skeleton file with keys to step through its animations and skins"},
          {"--headless", "run without a window or sound in fixed 1/60 s steps (600 frames by default)"},
          {"--report-first-frame-of NAME",
           "print the moment the scene NAME's first frame is drawn, then quit"},
          {"--autoplay", "a bot plays the days, presses play at home and closes the popups (attract mode)"},
          {"--layout NAME", "the Playfield bench's panel layout"}}},
        {"shot",
         "shot --scene NAME [--popup NAME] [--at SECONDS] [--size WxH] [--autoplay] --out FILE.png\nshot --list\n"
         "shot --all --out DIR [--jobs N]",
         "Runs a scene without a window for the given time and writes what it shows to a picture.",
         {{"--scene NAME", "the scene to draw (HomeScreen when only --popup is given)"},
          {"--popup NAME", "a popup opened over the scene once it has started"},
          {"--at SECONDS", "the moment to draw, 0 to 3600 (default 1)"},
          {"--size WxH", "the picture's size in pixels, 16 to 8192 each (default 540x960)"},
          {"--out FILE.png", "where the picture goes"},
          {"--list", "name every scene and popup there is, and do nothing else"},
          {"--all", "every scene and popup at 540x960, 720x1600, 1080x1920, 1280x720 and 960x960 in five\n"
                    "languages at a few moments into DIR, with a contact sheet per shape"},
          {"--jobs N", "with --all: the pictures drawn at a time, 1 to 64 (default 4)"},
          {"--autoplay", "a bot plays GameScreen (and the Playfield bench) as the shot runs"},
          {"--layout NAME", "the Playfield bench's panel layout"}}},
        {"sim",
         "sim --days N [--accuracy A] [--reaction SECONDS] [--csv FILE] [--plot FILE.png]",
         "Plays N days headless from the account in the data folder (a fresh account in an empty one):\n"
         "a bot presses the play screen's buttons with a reaction time and an accuracy, and the game\n"
         "saves after each day as it does in play. One CSV row per day goes to FILE (standard output\n"
         "without --csv), written as each day ends; progress goes to standard error. The same seed,\n"
         "data folder and options give the same rows, the wall time aside. SIGINT, SIGTERM and SIGHUP\n"
         "stop it after dropping the day in progress (exit 128 + the signal); a failed save stops it\n"
         "with exit 1 and the first error line.",
         {{"--days N", "the days to play, 0 to 10000000"},
          {"--accuracy A", "the chance that a tap is right, 0 to 1 (default 0.95)"},
          {"--reaction SECONDS", "the bot's time from seeing an item to tapping it, 0 to 10 (default 0.4)"},
          {"--csv FILE", "where the rows go"},
          {"--plot FILE.png", "a chart of level, global level, coins and gems over the days"}}},
        {"replay",
         "replay FILE [--headless]",
         "Plays a recorded day again (every finished day leaves one in replays/ in the data folder).\n"
         "In a window at its real speed: 1, 2 and 4 choose x1, x2 or x4, Space pauses, Right steps one\n"
         "frame while paused, Backspace starts again, Escape ends. With --headless it plays without a\n"
         "window, prints the day's result as JSON and exits 0 when it equals the recorded one, 1 when the\n"
         "day played differently (naming the first frame where the judge's state differs), and 2 for a\n"
         "file that is not a replay, is damaged or too large, or comes from another version of the game.\n"
         "Nothing is written.",
         {}},
        {"daily",
         "daily [--date YYYY-MM-DD] --print [--recipes N]\n"
         "daily [--date YYYY-MM-DD] --headless --autoplay [--accuracy A] [--reaction SECONDS]",
         "The daily challenge: one day a date, the same for every player (its place, level, kind and\n"
         "recipes come from the UTC date alone). --print writes the date's rule set and first recipes as\n"
         "one JSON object, the same on every machine and data folder. --headless --autoplay plays it by\n"
         "the bot as the Daily button does (the first try of a date counts for the record and gives its\n"
         "gems, later ones are practice), keeps it in daily.json and prints the path of its replay in\n"
         "replays/. A date that does not exist is refused (exit 2).",
         {{"--date YYYY-MM-DD", "the date (default: today, UTC)"},
          {"--print", "print the rule set and recipes, and play nothing"},
          {"--recipes N", "how many recipes --print shows, 1 to 1000 (default 3)"},
          {"--headless --autoplay", "play it without a window by the bot"},
          {"--accuracy A", "the bot's chance that a tap is right, 0 to 1 (default 0.95)"},
          {"--reaction SECONDS", "the bot's reaction time, 0 to 10 (default 0.4)"}}},
        {"rules",
         "rules [--level L] [--level-progress P] [--global-level G] [--global-progress P]\n"
         "      [--boss-available] [--sessions-without-bonus N] [--bonus-index N] [--feature-index N]\n"
         "      [--tutorials-shown K] [--location LOC] [--repeat R]",
         "Prepares the next day's rule set R times from the given account state and prints one JSON\n"
         "object per preparation.",
         {{"--level L", "the location's level, 0 to 10"},
          {"--level-progress P", "how full the level is, 0 to 1"},
          {"--global-level G", "the global level, 0 to 8"},
          {"--global-progress P", "how full the global level is, 0 to 1"},
          {"--boss-available", "a boss fight is due"},
          {"--sessions-without-bonus N", "days since the last bonus day"},
          {"--bonus-index N", "the next bonus kind's place in its queue"},
          {"--feature-index N", "the feature scheme's index"},
          {"--tutorials-shown K", "how many tutorial pages were shown, 0 to 8"},
          {"--location LOC", "the place, 0 to 4"},
          {"--repeat R", "preparations to print, 1 to 10000"}}},
        {"recipes",
         "recipes [--level L] [--global-level G] [--location LOC] [--session usual|boss|bonus:TYPE]\n"
         "        [--feature-index N] [--tutorials-shown K] [--level-progress P] [--unlocked N]\n"
         "        [--tutorial-mode] [--count K]",
         "Generates K customers' recipes for one day and prints one JSON object per customer. TYPE is\n"
         "HugeBurger, IngredientDay, ShuffledButtons, TwoButtons, OneButton, MovingButtons or None.",
         {{"--level L", "the location's level, 0 to 10"},
          {"--global-level G", "the global level, 0 to 8"},
          {"--location LOC", "the place, 0 to 4"},
          {"--session KIND", "usual, boss or bonus:TYPE"},
          {"--feature-index N", "the feature scheme's index"},
          {"--tutorials-shown K", "how many tutorial pages were shown"},
          {"--level-progress P", "how full the level is, 0 to 1"},
          {"--unlocked N", "how many of the place's ingredients are unlocked"},
          {"--tutorial-mode", "recipes of the tutorial"},
          {"--count K", "customers to generate"}}},
        {"console",
         "console [--now UTC-TIME]",
         "Starts the game's managers as the game does and reads developer commands from standard\n"
         "input, one per line, answering each with one JSON object on one line (docs/console.md).",
         {{"--now UTC-TIME",
           "the quest clock's start, e.g. 2026-12-23T10:00:00Z or 2026-12-23T11:00:00+01:00 (default: "
           "now)"}}},
        {"save",
         "save dump FILE [--json]",
         "Prints a save file decoded, as an indented tree or as JSON (docs/save-files.md).",
         {{"--json", "print JSON instead of the tree"}}},
        {"sound",
         "sound NAME --out FILE.wav\nsound --list",
         "Renders a sound effect or music track of the game to a WAV file.",
         {{"--out FILE.wav", "where the sound goes"},
          {"--list", "name every sound and track with its length"}}},
        {"skeleton",
         "skeleton FILE [--skin NAME] [--anim TRACK:NAME ...] [--at SECONDS] [--size WxH] --out FILE.png\n"
         "skeleton FILE --sheet [--skin NAME] [--anim TRACK:NAME ...] [--columns N] [--cell PIXELS]\n"
         "         --out FILE.png",
         "Draws a skeleton file at a moment of its animations, or every animation at a few moments\n"
         "(a sheet), without a window (docs/skeleton-format.md). Animations loop.",
         {{"--skin NAME", "the skin to wear"},
          {"--anim TRACK:NAME", "play NAME on track TRACK (0 to 63); may be given more than once"},
          {"--at SECONDS", "the moment to draw, 0 to 3600 (default 0)"},
          {"--size WxH", "the picture's size, 16 to 4096 each (default 512x512)"},
          {"--sheet", "draw every animation instead, one row each"},
          {"--columns N", "moments per animation on a sheet, 1 to 12 (default 5)"},
          {"--cell PIXELS", "the size of one moment on a sheet, 48 to 600 (default 200)"},
          {"--out FILE.png", "where the picture goes"}}},
        {"sheet",
         "sheet --out DIR [--group NAME]",
         "Writes contact sheets of every picture of the game, and the dishes stacked.",
         {{"--out DIR", "the folder the sheets go to"}, {"--group NAME", "only this group of pictures"}}},
        {"clips",
         "clips [--out DIR] [--page N] [--size PIXELS] [--fps N] [--quality Q]",
         "Films the tutorial pages' clips from the game itself: for each page a scripted day that shows\n"
         "what the page teaches, played without a window in presentation mode (a plain background, no\n"
         "HUD) by a bot that taps every item right, drawn square and encoded as H.264 in an MP4 file,\n"
         "tutorial_N.mp4. The same options give the same files. `make clips` writes the shipped ones.",
         {{"--out DIR", "the folder the clips go to (default: the content's video folder)"},
          {"--page N", "only page N, 0 to 7"},
          {"--size PIXELS",
           "the clips' side, even, 64 to 2048 (default 720, as the tutorial paper shows them)"},
          {"--fps N", "frames per second, a divisor of 60 from 10 up (default 30)"},
          {"--quality Q", "the encoder's constant quality, 0 (best) to 51 (default 30)"}}},
    };
    return entries;
}

// One option per line, its text in a column.
void PrintOptions(std::ostream& out, const std::vector<OptionHelp>& options) {
    for (const auto& o : options) {
        // An option that fits its column takes 2 + 28 + 1 = 31 characters, and
        // "--report-first-frame-of NAME" fills the 28 exactly. A longer one is not cut at 28 but
        // pushes its text to the right; snprintf cuts only what goes past 63 characters, so the
        // buffer cannot overflow.
        char line[64];
        std::snprintf(line, sizeof line, "  %-28s ", o.option);
        // The text goes straight to the stream and not through the buffer, which would cut it at
        // 63 characters.
        out << line << o.text << "\n";
    }
}

// Splits the synopsis at its line breaks and puts the program's name before each piece. "sound
// NAME --out FILE.wav\nsound --list" gives "usage: stackchef sound NAME --out FILE.wav" and below
// it "stackchef sound --list", indented by seven spaces, the width of "usage: ", so that the forms
// line up.
void PrintSynopsis(std::ostream& out, const char* synopsis) {
    std::istringstream lines(synopsis);
    bool first = true;
    // The loop's step clears `first`, so only the first line gets "usage:". An empty synopsis
    // prints nothing at all.
    for (std::string line; std::getline(lines, line); first = false)
        out << (first ? "usage: stackchef " : "       stackchef ") << line << "\n";
}

// Text for roff: a leading dot or quote would be read as a request, a backslash as an escape.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A bare hyphen may be set as a typographic one, which no longer works when copied into a
        // shell; "\-" keeps it a minus, so "--size WxH" becomes "\-\-size WxH". Both escapes are
        // made in one pass over the source text, so the backslashes added for hyphens are not
        // escaped again.
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // "\&" is a character of no width that moves the dot or quote away from the start of the line:
    // ".png" becomes "\&.png". Only the first character of the whole string is checked, so a text
    // with line breaks must not begin a later line with either of them. Empty text stays empty.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// Joins a description into one line, so that Roff's check of the first character covers all of it.
// Each line break becomes one space: "can be\nresized" turns into "can be resized". The line
// breaks in the table serve the terminal; roff fills its own lines.
std::string OneLine(const char* text) {
    std::string s = text;
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

}  // namespace

const char* ProgramVersion() { return STACKCHEF_VERSION; }

// Compares whole names, case included, so neither "Play" nor "pla" finds the entry of "play".
// Callers have to handle null, since a command can be in AllCommands without having an entry here.
const CommandHelp* FindCommandHelp(const std::string& name) {
    for (const auto& e : Entries())
        if (name == e.name) return &e;
    return nullptr;
}

// PrintCommandHelp repeats this list under each command, and the manual page gives it one section.
// It is text only: --lang, --data-dir and --seed take effect in ApplyCommonOptions, so a new
// common option needs a change in both places.
const std::vector<OptionHelp>& CommonOptionHelp() {
    static const std::vector<OptionHelp> options{
        {"--data-dir DIR",
         "where progress is kept (default $XDG_DATA_HOME/stackchef, else ~/.local/share/stackchef)"},
        {"--seed N", "makes the run's random draws the same every time"},
        {"--lang ID", "the language, 0 to 11 (docs/localization.md lists them)"},
        {"--headless", "no window and no sound"},
        {"-h, --help", "print the command's usage and options"},
    };
    return options;
}

void PrintProgramHelp(std::ostream& out) {
    out << "usage: stackchef [COMMAND] [OPTIONS]\n\n"
           "Stackchef, a cooking game: rabbit chefs serve dishes that you build by tapping the\n"
           "ingredients in the order the recipe shows.\n\ncommands:\n";
    // Takes the short usage from AllCommands and not the table's synopsis, which can run over
    // several lines. A name of up to ten letters makes a 13 character prefix; the longest now,
    // "skeleton", has eight.
    for (const auto& c : AllCommands()) {
        char line[64];
        std::snprintf(line, sizeof line, "  %-10s ", c.name);
        out << line << c.usage << "\n";
    }
    out << "\ncommon options:\n";
    PrintOptions(out, CommonOptionHelp());
    // Written by hand because RunCommandLine knows --version only as the first word, so it does
    // not belong in the list repeated under each command. The spaces bring its text to the column
    // PrintOptions uses: 2 + 28 + 1 = 31 characters in.
    out << "  --version                    print the version\n\n"
           "`stackchef COMMAND --help` prints a command's options.\n";
}

void PrintCommandHelp(std::ostream& out, const CommandHelp& help) {
    PrintSynopsis(out, help.synopsis);
    out << "\n" << help.description << "\n";
    // Some commands have no options of their own, such as replay, whose entry ends in an empty
    // list; the heading is left out for them. The common options follow in either case.
    if (!help.options.empty()) {
        out << "\noptions:\n";
        PrintOptions(out, help.options);
    }
    out << "\ncommon options:\n";
    PrintOptions(out, CommonOptionHelp());
}

// Writes the whole page to the stream in one go. Texts from the tables and AllCommands' usage pass
// through Roff, but the fixed text here does not, so its hyphens and font changes are already
// written as roff escapes, with the backslash doubled for C++. A request such as .SH must start
// its line, which is why the pieces end in "\n" before the next one begins.
void PrintManPage(std::ostream& out) {
    out << ".TH STACKCHEF 6 \"\" \"stackchef " << ProgramVersion() << "\" \"Games\"\n"
        << ".SH NAME\nstackchef \\- a cooking game with rabbit chefs\n"
        << ".SH SYNOPSIS\n.B stackchef\n[\\fICOMMAND\\fR] [\\fIOPTIONS\\fR]\n"
        << ".SH DESCRIPTION\nRabbit chefs serve dishes that you build by tapping the ingredient buttons in\n"
           "the order the recipe scroll shows, before the day's time runs out. Without a command the\n"
           "game starts in a window.\n"
        << ".SH COMMANDS\n";
    for (const auto& c : AllCommands()) {
        // Null for a command without an entry; the lines below then use its name as the synopsis
        // and its usage as the description, and list no options.
        const CommandHelp* h = FindCommandHelp(c.name);
        out << ".SS " << c.name << "\n";
        std::istringstream lines(h ? h->synopsis : c.name);
        // Going line by line gives each form its own bold "stackchef" and has Roff check the start
        // of each line. Without .br roff would run the forms together into one paragraph.
        for (std::string line; std::getline(lines, line);) out << ".B stackchef\n" << Roff(line) << "\n.br\n";
        out << ".PP\n" << Roff(h ? OneLine(h->description) : c.usage) << "\n";
        // .TP takes the next line as the tag and indents the text after it, so the option and its
        // text have to stay on separate lines, in this order.
        if (h)
            for (const auto& o : h->options)
                out << ".TP\n.B " << Roff(o.option) << "\n" << Roff(o.text) << "\n";
    }
    out << ".SH COMMON OPTIONS\n";
    for (const auto& o : CommonOptionHelp())
        out << ".TP\n.B " << Roff(o.option) << "\n" << Roff(o.text) << "\n";
    // --version is added by hand here too, as CommonOptionHelp does not hold it.
    out << ".TP\n.B \\-\\-version\nprint the version\n"
        << ".SH EXIT STATUS\n0 on success, 1 when the work failed, 2 for a wrong command line (one line on\n"
           "standard error says what was wrong).\n"
        << ".SH FILES\n.TP\n.I $XDG_DATA_HOME/stackchef/\nthe seven save files and the window's size and "
           "place\n"
        << ".TP\n.I $XDG_CACHE_HOME/stackchef/\nrasterised pictures, safe to delete\n"
        << ".SH ENVIRONMENT\n.TP\n.B STACKCHEF_CONTENT\na folder of game content to use instead of the "
           "installed one\n";
}

}  // namespace sc
