# Front door: `make play` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ARGS ?=

# The content build: what is made from the game itself. The tutorial pages' clips are filmed from
# scripted days (`stackchef clips`) into content/video/, where they are committed; the pictures,
# skeletons and sounds have their generators under tools/ (README, "For contributors").
.PHONY: all deps configure build play test shots bench bench-release bench-day bench-cold-start bench-memory bench-idle bench-sim bench-tweens content clips fuzz fuzz-build fuzz-save fuzz-localization fuzz-soak fuzz-replay clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/stackchef play $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory web-test

# Every scene and popup at every window shape in five languages, with a contact sheet per shape
# (not part of the tests: it takes a few minutes).
SHOTS ?= $(BUILD)/shots
shots: build
	./$(BUILD)/stackchef shot --all --out $(SHOTS) --jobs $(JOBS)

# Under xvfb-run when it is there, at the phone's 1080x1920, so the drawn benchmarks get a window.
XVFB = $(shell command -v xvfb-run > /dev/null && echo 'xvfb-run -a -s "-screen 0 1080x1920x24"')

bench: build
	$(XVFB) ./$(BUILD)/stackchef_bench $(ARGS)

# The release figures, each printed with its goal: the heaviest day (logic, drawn, empty frame;
# five runs each), cold start to the first frame and to the first home frame (warm and cold
# picture and sound cache), the peak memory of a whole session in a window (start-up, ten days,
# every screen and popup), the idle CPU of the home screen, a hidden window, the pause popup and
# a played day (20 s each, five runs), the simulator's days per second over 300 days, and our
# tweens against tweeny (with and without a scene object as target).
bench-release: bench-day bench-cold-start bench-memory bench-idle bench-sim bench-tweens

bench-idle: build
	@for c in home hidden pause day; do bash bench/idle_cpu.sh $$c 5 20 | tail -1; done

bench-sim: build
	@bash bench/sim_speed.sh 5 300 | tail -1

bench-tweens: build
	./$(BUILD)/stackchef_bench --benchmark_filter='TweenVersusTweeny' --benchmark_repetitions=5 \
	  --benchmark_report_aggregates_only=true $(ARGS)
	@echo "goal: ratio (ours / tweeny) <= 0.7 in BM_TweenVersusTweeny and BM_TargetTweenVersusTweeny"

bench-day: build
	$(XVFB) ./$(BUILD)/stackchef_bench --benchmark_filter='HeaviestDay|AcceleratedEmptyFrame1080x1920' \
	  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true $(ARGS)

bench-cold-start: build
	@SCENE=Startup bash bench/cold_start.sh 7
	@bash bench/cold_start.sh 7
	@bash bench/cold_start.sh 3 --cold-cache

# With SDL's silent dummy sound device unless another is named, so the sound's memory counts on
# any machine (with no device at all the game plays silently and holds no sound).
bench-memory: build
	SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 540x960x24" \
	  ./$(BUILD)/stackchef_session_memory --days 10 $(ARGS)

content: clips

clips: build
	./$(BUILD)/stackchef clips --out content/video $(ARGS)

# Coverage-guided fuzzing (clang's libFuzzer) of the two readers of outside files: the save
# files and the language files. `make fuzz` runs each for FUZZ_TIME seconds; `make fuzz-soak`
# runs each for FUZZ_RUNS inputs in FUZZ_SLICES slices, FUZZ_JOBS at a time, and prints
# inputs, crashes and peak memory. Working corpora and crash inputs stay in $(BUILD)-fuzz/.
FUZZ_BUILD = $(BUILD)-fuzz
FUZZ_TIME ?= 60
FUZZ_RUNS ?= 10000000
FUZZ_SLICES ?= 10
FUZZ_JOBS ?= 3
# No input of a few kilobytes may take a quarter of a gigabyte in one allocation; the process as
# a whole (sanitizer quarantine and the corpus in memory included) stays under 3 GB.
FUZZ_LIMITS = -malloc_limit_mb=256 -rss_limit_mb=3072
FUZZ_TARGETS = fuzz_save_reader fuzz_localization_reader

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSTACKCHEF_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)

fuzz: fuzz-save fuzz-localization

fuzz-save: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/save/corpus
	./$(FUZZ_BUILD)/fuzz_save_reader -max_total_time=$(FUZZ_TIME) -print_final_stats=1 $(FUZZ_LIMITS) \
	  -artifact_prefix=$(FUZZ_BUILD)/save/ $(ARGS) $(FUZZ_BUILD)/save/corpus tests/fuzz/corpus

fuzz-localization: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/localization/corpus
	./$(FUZZ_BUILD)/fuzz_localization_reader -max_total_time=$(FUZZ_TIME) -print_final_stats=1 $(FUZZ_LIMITS) \
	  -dict=tests/fuzz/localization.dict -artifact_prefix=$(FUZZ_BUILD)/localization/ $(ARGS) \
	  $(FUZZ_BUILD)/localization/corpus content/localization

fuzz-soak: fuzz-build
	@bash scripts/fuzz.sh $(FUZZ_BUILD)/fuzz_save_reader $(FUZZ_RUNS) $(FUZZ_SLICES) $(FUZZ_JOBS) \
	  $(FUZZ_BUILD)/save tests/fuzz/corpus -- $(FUZZ_LIMITS) $(ARGS)
	@bash scripts/fuzz.sh $(FUZZ_BUILD)/fuzz_localization_reader $(FUZZ_RUNS) $(FUZZ_SLICES) $(FUZZ_JOBS) \
	  $(FUZZ_BUILD)/localization content/localization -- -dict=tests/fuzz/localization.dict $(FUZZ_LIMITS) $(ARGS)

# The corpora that fuzzing grew, read once by the plain readers: their own peak memory.
fuzz-replay: configure
	@cmake --build $(BUILD) -j $(JOBS) --target replay_fuzz_save_reader replay_fuzz_localization_reader
	./$(BUILD)/replay_fuzz_save_reader $(FUZZ_BUILD)/save/corpus tests/fuzz/corpus
	./$(BUILD)/replay_fuzz_localization_reader $(FUZZ_BUILD)/localization/corpus content/localization

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz

# Crash safety: the bot plays days while the harness kills the game with SIGKILL in the middle
# of its saves, KILLS times in CRASH_JOBS data folders at once, and checks after every kill that
# each save file is its old or its new version (tests/harness/crash_harness.py).
KILLS ?= 1000
CRASH_JOBS ?= 6
.PHONY: crash-harness
crash-harness: build
	@python3 tests/harness/crash_harness.py --binary $(BUILD)/stackchef --kills $(KILLS) \
	  --jobs $(CRASH_JOBS) --work $(BUILD)-crash $(ARGS)

# The soak: DAYS days played by the bot under the address and undefined-behaviour sanitizers in
# SOAK_SLICES contiguous runs (SOAK_JOBS at a time), memory read every 100 days
# (tests/harness/soak.py). Its build lives in $(BUILD)-asan.
SOAK_BUILD = $(BUILD)-asan
DAYS ?= 10000
SOAK_SLICES ?= 6
SOAK_JOBS ?= 6
SOAK_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
.PHONY: soak soak-build
soak-build: deps
	@cmake -S . -B $(SOAK_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_FLAGS="$(SOAK_FLAGS)" -DCMAKE_CXX_FLAGS="$(SOAK_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
	@cmake --build $(SOAK_BUILD) -j $(JOBS) --target stackchef

soak: soak-build
	@python3 tests/harness/soak.py --binary $(SOAK_BUILD)/stackchef --days $(DAYS) \
	  --slices $(SOAK_SLICES) --jobs $(SOAK_JOBS) --work $(SOAK_BUILD)/soak $(ARGS)

# The desktop package: build/stackchef_<version>_amd64.deb (CPack), the files of
# `cmake --install` under /usr; `sudo apt install ./build/stackchef_*_amd64.deb` installs it.
.PHONY: package
package: build
	cd $(BUILD) && cpack -G DEB

# The browser build: Debian's emscripten builds the game into build-web/ (index.html and what it
# loads). The libraries are built once from Debian's source packages into build-web/deps/
# (scripts/web-deps.sh) while the desktop build bakes the pictures, clips and faces
# (scripts/web-bake.sh, redone only when the programs or the content change). `make web-serve`
# serves the page on 127.0.0.1:WEB_PORT; `make web-test` plays a day in headless chromium and
# checks the page (tools/web_test/web_test.py). `make test` runs it after the desktop tests.
WEB_BUILD = build-web
WEB_PORT ?= 8080
WEB_ENV = NODE_PATH=/usr/share/nodejs
.PHONY: web web-deps web-serve web-test
web-deps:
	@bash scripts/install-deps.sh --web
	@bash scripts/web-deps.sh $(WEB_BUILD)/deps $(JOBS)

web: build
	@bash scripts/install-deps.sh --web
	@cmake --build $(BUILD) -j $(JOBS) --target stackchef_art_bake
	@bash scripts/web-deps.sh $(WEB_BUILD)/deps $(JOBS) & deps=$$!; \
	  bash scripts/web-bake.sh $(BUILD) $(WEB_BUILD); bake=$$?; \
	  wait $$deps && test $$bake = 0
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTACKCHEF_WEB=ON > /dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target stackchef_web
	@du -ch $(WEB_BUILD)/index.html $(WEB_BUILD)/index.js $(WEB_BUILD)/index.wasm $(WEB_BUILD)/index.data | tail -n1

web-serve:
	@echo "Stackchef in the browser: http://127.0.0.1:$(WEB_PORT)/index.html"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)

web-test: web
	/usr/bin/python3 tools/web_test/web_test.py --page $(WEB_BUILD) --desktop $(BUILD)/stackchef --out $(WEB_BUILD)/web-test
