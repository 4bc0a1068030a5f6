# Build helpers shared by every folder: warnings, sanitizers, staging, version stamps, tests.

# Warnings are errors in the project's own test runs (scripts/test and scripts/fuzz turn this on),
# never in a plain build of a user or a packager, whose compiler or flags may warn where ours do not.
option(TALVANE_WERROR "Make compiler warnings errors (the project's own test runs)" OFF)
set(TALVANE_WARNINGS -Wall -Wextra)
if(TALVANE_WERROR)
  list(APPEND TALVANE_WARNINGS -Werror)
  # GCC 12 reports maybe-uninitialized falsely on std::optional of Qt types; it stays a warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND TALVANE_WARNINGS -Wno-error=maybe-uninitialized)
  endif()
endif()
set(TALVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
if(TALVANE_FUZZ)
  list(APPEND TALVANE_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
endif()
# ThreadSanitizer cannot share a build with AddressSanitizer.
set(TALVANE_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
if(TALVANE_TSAN AND (TALVANE_SANITIZE OR TALVANE_FUZZ))
  message(FATAL_ERROR "TALVANE_TSAN builds apart from TALVANE_SANITIZE and TALVANE_FUZZ")
endif()

# Applies the project's compile rules to one of our own targets.
function(talvane_target_defaults target)
  target_compile_options(${target} PRIVATE ${TALVANE_WARNINGS})
  if(TALVANE_SANITIZE OR TALVANE_FUZZ)
    target_compile_options(${target} PRIVATE ${TALVANE_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${TALVANE_SANITIZER_FLAGS})
  elseif(TALVANE_TSAN)
    target_compile_options(${target} PRIVATE ${TALVANE_TSAN_FLAGS})
    target_link_options(${target} PRIVATE ${TALVANE_TSAN_FLAGS})
  endif()
endfunction()

# Writes the four-part version into the ELF section .fileversion (four little-endian
# 16-bit values, most significant first), where the version reader looks for it.
function(talvane_fileversion target)
  set(src "${CMAKE_BINARY_DIR}/fileversion/${target}.c")
  file(CONFIGURE OUTPUT "${src}" CONTENT
"__attribute__((section(\".fileversion\"), used, aligned(2)))
static const unsigned short talvane_fileversion[4] = {${PROJECT_VERSION_MAJOR}, ${PROJECT_VERSION_MINOR}, ${PROJECT_VERSION_PATCH}, ${PROJECT_VERSION_TWEAK}};
")
  target_sources(${target} PRIVATE "${src}")
endfunction()

# A shared library of the suite, staged beside the programs.
#   talvane_library(NAME SOURCES ... [OUTPUT_NAME name] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(talvane_library name)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  talvane_target_defaults(${name})
  talvane_fileversion(${name})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  # Only $ORIGIN, as installed: the build tree's own folders are left out of the search path, so
  # that a copy of the program directory never loads a library from the tree it was built in.
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${TALVANE_STAGE}"
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN"
    CXX_VISIBILITY_PRESET default)
  if(ARG_OUTPUT_NAME)
    # Libraries loaded by plain file name (Name.so) carry no lib prefix.
    set_target_properties(${name} PROPERTIES OUTPUT_NAME "${ARG_OUTPUT_NAME}" PREFIX "")
  endif()
endfunction()

# A static core library with no widgets, linked by a program and its tests.
function(talvane_core name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  talvane_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# A program of the suite, staged in the program directory and finding its libraries there.
#   talvane_program(NAME SOURCES ... [OUTPUT_NAME name] [LIBS ...])
function(talvane_program name)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  talvane_target_defaults(${name})
  talvane_fileversion(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # Only $ORIGIN, as for the libraries above.
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${TALVANE_STAGE}"
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME "${ARG_OUTPUT_NAME}")
  endif()
endfunction()

# A QtTest program run by CTest. Tests see their fixtures through TALVANE_TEST_DATA and
# the staged program directory through TALVANE_STAGE_DIR.
#   talvane_test(NAME SOURCES ... [LIBS ...] [TIMEOUT seconds] [LABELS ...])
function(talvane_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  talvane_target_defaults(${name})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  # Tests are usually defined in <folder>/tests; their fixtures live in <folder>/tests/data.
  get_filename_component(here "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  if(here STREQUAL "tests")
    set(data_dir "${CMAKE_CURRENT_SOURCE_DIR}/data")
  else()
    set(data_dir "${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  endif()
  target_compile_definitions(${name} PRIVATE
    TALVANE_TEST_DATA="${data_dir}"
    TALVANE_STAGE_DIR="${TALVANE_STAGE}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALVANE_STAGE_DIR=${TALVANE_STAGE}")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  # Tests that start staged programs need them built first.
  add_dependencies(${name} talvane_stage_data)
endfunction()

# A libFuzzer target, built only when TALVANE_FUZZ is on (clang).
function(talvane_fuzzer name)
  if(NOT TALVANE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TALVANE_WARNINGS} -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
endfunction()

# A Google Benchmark program under bench/.
function(talvane_benchmark name)
  if(NOT TALVANE_BENCH OR TALVANE_SANITIZE OR TALVANE_FUZZ OR TALVANE_TSAN)
    return()
  endif()
  find_package(benchmark REQUIRED)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  talvane_target_defaults(${name})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE TALVANE_STAGE_DIR="${TALVANE_STAGE}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# Copies a folder of shipped files (skins, samples, help, settings files) into a staged folder: data/
# into the program directory, a show or a disc folder beside it. Tests depend on talvane_stage_data,
# which every staged folder joins.
#   talvane_stage_folder(NAME SOURCE_DIR DEST_DIR)
function(talvane_stage_folder name dir dest)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*")
  set(stamp "${CMAKE_BINARY_DIR}/stage-${name}.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${dir}" "${dest}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${files}
    COMMENT "Staging ${name} into ${dest}")
  add_custom_target(talvane_stage_${name} DEPENDS "${stamp}")
  add_dependencies(talvane_stage_data talvane_stage_${name})
endfunction()

# Draws one picture set of tools/skin-art into OUTDIR at build time (the program directory, a show
# or disc folder, or a test's folder); rebuilt whenever the drawing tool changes.
#   talvane_skin_art(SET OUTDIR)
function(talvane_skin_art set outdir)
  set(stamp "${CMAKE_BINARY_DIR}/skin-art/${set}.stamp")
  set(sanitizer_env ASAN_OPTIONS=detect_leaks=0)
  if(TALVANE_TSAN)
    list(APPEND sanitizer_env "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/tsan.supp")
  endif()
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${sanitizer_env}
            $<TARGET_FILE:skin-art> ${set} "${outdir}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS skin-art
    COMMENT "Drawing the ${set} pictures")
  add_custom_target(skin_art_${set} ALL DEPENDS "${stamp}")
  # Drawn after the shipped files are copied, so the two never write one folder at once; tests
  # that need the staged folders (through talvane_stage_data) get the pictures too.
  add_dependencies(skin_art_${set} talvane_stage_program)
  add_dependencies(talvane_stage_data skin_art_${set})
endfunction()
