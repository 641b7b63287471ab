# The two set-up commands: `make play` and `make test`. Both install what they need.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: play test deps release debug bench screenshots fuzz fuzz-replay fuzz-json clean web web-deps web-test serve-web bench-web

deps:
	@bash scripts/install-deps.sh

release: deps
	cmake -S . -B $(BUILD)/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)/release -j $(JOBS) --target crashway

# The debug build's campaign acceptance runs the release program (see tests/CMakeLists.txt).
debug: deps
	cmake -S . -B $(BUILD)/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCRASHWAY_CAMPAIGN_BINARY=$(abspath $(BUILD))/release/src/crashway
	cmake --build $(BUILD)/debug -j $(JOBS)

# Arguments for the game, e.g. make play PLAY_ARGS="--headless --seconds 20".
PLAY_ARGS ?=

play: release
	$(BUILD)/release/src/crashway $(PLAY_ARGS)

test: release debug
	ctest --test-dir $(BUILD)/debug --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web-test

# The browser game (build/web/): Debian's emscripten and chromium, and the libraries cross-built
# once per machine into a cache outside the build folder (scripts/web/build-libs.sh).
WEB_PORT ?= 8080
# emcc's link step loads Debian's acorn from the system's node folder.
web web-test serve-web bench-web: export NODE_PATH := /usr/share/nodejs

web-deps: deps
	@bash scripts/web/build-libs.sh >/dev/null

web: web-deps
	emcmake cmake -S . -B $(BUILD)/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCRASHWAY_WEB_DEPS="$$(bash scripts/web/build-libs.sh)" -DCRASHWAY_PAGE_DIR=$(abspath $(BUILD))/web \
	  -DCRASHWAY_NATIVE_PROGRAM=$(abspath $(BUILD))/release/src/crashway >/dev/null
	cmake --build $(BUILD)/web-build -j $(JOBS) --target crashway_page
	@echo "The browser game is in $(BUILD)/web/ (make serve-web serves it)"

serve-web: web
	node scripts/web/serve.mjs $(BUILD)/web $(WEB_PORT)

# The unit tests in node, the node campaign against the native one, and the page in Chromium
# (tests/web/): part of make test.
web-test: web release
	cmake --build $(BUILD)/web-build -j $(JOBS)
	cd tests/web && npm install --no-audit --no-fund --silent
	ctest --test-dir $(BUILD)/web-build --output-on-failure -j $(JOBS)

# The browser's frame time against the native window's, the first frame, the download sizes
# (scripts/web/bench.mjs); BENCH_WEB_ARGS="--screenshot docs/screens/browser.png" for the README's picture.
BENCH_WEB_ARGS ?=
bench-web: web release
	cd tests/web && npm install --no-audit --no-fund --silent
	BUILD=$(BUILD) CRASHWAY_PAGE_DIR=$(abspath $(BUILD))/web node scripts/web/bench.mjs $(BENCH_WEB_ARGS)

bench: deps
	cmake -S . -B $(BUILD)/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)/release -j $(JOBS) --target crashway_bench
	$(BUILD)/release/bench/crashway_bench

# The README's screenshots, drawn off screen by the release build (docs/screens/).
screenshots: release
	BUILD=$(BUILD) bash scripts/make-screenshots.sh

# The scene loader under libFuzzer for FUZZ_SECONDS, starting from the game's own content.
# New inputs gather in $(BUILD)/fuzz/corpus; a crash is written to $(BUILD)/fuzz/crash-* and
# belongs in tests/data/fuzz_crashes/ once fixed.
FUZZ_SECONDS ?= 120
fuzz: deps
	@bash scripts/install-deps.sh clang
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRASHWAY_FUZZ=ON
	cmake --build $(BUILD)/fuzz -j $(JOBS) --target crashway_fuzz_scene
	mkdir -p $(BUILD)/fuzz/corpus
	$(BUILD)/fuzz/fuzz/crashway_fuzz_scene $(BUILD)/fuzz/corpus content tests/data/fuzz_crashes \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
	  -artifact_prefix=$(BUILD)/fuzz/ -jobs=1

# The content file parser alone under libFuzzer for FUZZ_SECONDS, every file it parses read
# whole and its lists of numbers checked against the same values stored one by one.
fuzz-json: deps
	@bash scripts/install-deps.sh clang
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRASHWAY_FUZZ=ON
	cmake --build $(BUILD)/fuzz -j $(JOBS) --target crashway_fuzz_json
	mkdir -p $(BUILD)/fuzz/json-corpus
	$(BUILD)/fuzz/fuzz/crashway_fuzz_json $(BUILD)/fuzz/json-corpus content tests/data/fuzz_crashes \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
	  -artifact_prefix=$(BUILD)/fuzz/json- -jobs=1

# The replay reader under libFuzzer for FUZZ_SECONDS, starting from replays that the bot
# records on three levels solo and against the opponents.
fuzz-replay: deps release
	@bash scripts/install-deps.sh clang
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRASHWAY_FUZZ=ON
	cmake --build $(BUILD)/fuzz -j $(JOBS) --target crashway_fuzz_replay
	mkdir -p $(BUILD)/fuzz/replay-corpus
	$(BUILD)/release/src/crashway --headless --campaign 0-2 --seed 1 --record-dir $(BUILD)/fuzz/replay-seeds > /dev/null
	$(BUILD)/release/src/crashway --headless --campaign 0-2 --seed 1 --mode versus --record-dir $(BUILD)/fuzz/replay-seeds > /dev/null
	$(BUILD)/fuzz/fuzz/crashway_fuzz_replay $(BUILD)/fuzz/replay-corpus $(BUILD)/fuzz/replay-seeds \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
	  -artifact_prefix=$(BUILD)/fuzz/replay- -jobs=1

clean:
	rm -rf $(BUILD)
