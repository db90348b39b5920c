# Helpers that declare a library, a test executable, a benchmark and a fuzz target
# in one line each. Sources are the .cpp files of the calling folder unless given.

function(quill_common_options)
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
  if(QUILL_WERROR)
    add_compile_options(-Werror)
  endif()
  # Line tables only in the optimised build: backtraces and profiles keep their files and
  # lines, while objects and links shrink to a fraction of full debug information.
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
  if(QUILL_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch every source but the batch's own file counts as a header to GCC, whose
    # warning on anonymous types in headers would then fire on every test fixture.
    add_compile_options(-Wno-subobject-linkage)
  endif()
  if(QUILL_SANITIZE)
    # -O1 runs the tests several times faster than -O0 and keeps the reports exact.
    add_compile_options(-O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QUILL_HAVE_LLD)
  if(QUILL_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
  if(QUILL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endfunction()

function(_quill_sources out)
  cmake_parse_arguments(Q "" "" "SOURCES" ${ARGN})
  if(Q_SOURCES)
    set(${out} ${Q_SOURCES} PARENT_SCOPE)
  else()
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(${out} ${files} PARENT_SCOPE)
  endif()
endfunction()

# quill_library(name [SOURCES ...] DEPS ...)
function(quill_library name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS" ${ARGN})
  _quill_sources(src SOURCES ${Q_SOURCES})
  add_library(${name} STATIC ${src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${Q_DEPS})
endfunction()

# quill_test(name [SOURCES ...] DEPS ...): one GoogleTest executable with the shared main.
function(quill_test name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS" ${ARGN})
  _quill_sources(src SOURCES ${Q_SOURCES})
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE quill_test_main ${Q_DEPS})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# quill_bench(name [OWN_MAIN] SOURCES ... DEPS ...): linked with the shared benchmark main
# (bench/bench_main.h) unless the program brings its own.
function(quill_bench name)
  cmake_parse_arguments(Q "OWN_MAIN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${Q_DEPS})
  if(NOT Q_OWN_MAIN)
    target_link_libraries(${name} PRIVATE quill_bench_main)
  endif()
endfunction()

# quill_fuzz(name SOURCES ... DEPS ...): a libFuzzer target, built only with QUILL_FUZZ.
function(quill_fuzz name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_link_libraries(${name} PRIVATE ${Q_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY QUILL_FUZZ_TARGETS ${name})
endfunction()

# quill_sources_by_name(out folder ...): the .cpp and .h files of the calling folder's
# subfolders ("." for the folder itself), ordered by file name whatever their folder, so
# that a target's unity batches do not change when its files move between its folders.
function(quill_sources_by_name out)
  set(keyed)
  foreach(dir ${ARGN})
    if(dir STREQUAL ".")
      set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    else()
      set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endif()
    file(GLOB files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    foreach(file ${files})
      get_filename_component(name ${file} NAME)
      list(APPEND keyed "${name}|${file}")
    endforeach()
  endforeach()
  list(SORT keyed)
  list(TRANSFORM keyed REPLACE "^[^|]*[|]" "")
  set(${out} ${keyed} PARENT_SCOPE)
endfunction()
