BUILD_DIR ?= build
JOBS ?= 2

SANITIZE_BUILD_DIR ?= build-sanitize
# The edition's program that `make run` starts: probst, futbol, basket, futsal or voley.
EDITION ?= basket

.PHONY: run test test-plain test-sanitize deps test-deps build build-sanitize clean

run: build
	$(BUILD_DIR)/bin/korvel-$(EDITION)

# The whole suite, then the suite again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the test.
test: test-plain test-sanitize

test-plain: test-deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

# The tests that measure real-time sound are left out here, since the sanitizers slow the
# program down on purpose.
test-sanitize: test-deps build-sanitize
	cd $(SANITIZE_BUILD_DIR) && ctest --output-on-failure -j$(JOBS) -LE realtime

# What building and running need; the tests add GoogleTest, a display, a sound server of the
# kind the machine runs and the file readers.
deps:
	tools/install-deps run

test-deps:
	tools/install-deps test

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j$(JOBS)

build-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD_DIR) -j$(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR)
