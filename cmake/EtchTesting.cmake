# etch_add_test(<name> LABEL <subsystem> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable registered as one CTest test carrying its subsystem label.
# Every test runs headless with the C locale unless it sets its own.
function(etch_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "etch_add_test(${name}): LABEL is required")
  endif()
  add_executable(${name} ${T_SOURCES})
  etch_test_target_setup(${name} ${T_LIBS} etch_test_common)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABEL}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ETCH_SHARE_DIR=${ETCH_SHARE_DIR}"
    TIMEOUT 600)
endfunction()

# The libraries and definitions every piece of test code is built with.
function(etch_test_target_setup target)
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    ETCH_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ETCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ETCH_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# Compiled once and linked whole into every test program (object files, so that the leak
# suppressions are kept although nothing calls them).
function(etch_test_common_library)
  add_library(etch_test_common OBJECT ${PROJECT_SOURCE_DIR}/tests/common/lsan_suppressions.cpp
    ${PROJECT_SOURCE_DIR}/tests/common/ordinary_user.cpp)
  etch_test_target_setup(etch_test_common etch_platform)
endfunction()

# etch_add_real_window_test(<name> LABEL <subsystem> SCRIPT <file.py>)
# The real program on an X server of its own, driven by a Python script with xdotool as a person
# would. Xvfb chooses a free display itself; the lock keeps these tests apart from each other's
# load. Each step of a script waits for
# what it brings about, so the timeout only stops a hung run.
# Without Xvfb or xdotool on the machine the test is not added.
function(etch_add_real_window_test name)
  cmake_parse_arguments(R "" "LABEL;SCRIPT" "" ${ARGN})
  find_program(ETCH_XVFB Xvfb)
  find_program(ETCH_XDOTOOL xdotool)
  if(NOT ETCH_XVFB OR NOT ETCH_XDOTOOL)
    return()
  endif()
  add_test(NAME ${name}
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/common/own_x_server.py 1280x960x24
            /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/${R_SCRIPT} $<TARGET_FILE:etchelworks> ${PROJECT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS ${R_LABEL} TIMEOUT 600 RESOURCE_LOCK x_server
    ENVIRONMENT "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/common")
endfunction()

# etch_add_bench(<name> SOURCES <files...> LIBS <targets...>): built by the test command, run by hand.
function(etch_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_definitions(${name} PRIVATE ETCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# etch_subsystem_library(<target> <STATIC|SHARED> [EXCLUDE <regex>] [DEPS <targets...>])
# Builds every .c/.cpp below the calling folder into one library; adding a file needs no edit here.
# A sub-folder with a CMakeLists.txt of its own is a layer of its own and is left to it.
# DEPS are the libraries of the layers below (cmake/layers.txt).
function(etch_subsystem_library target kind)
  cmake_parse_arguments(L "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  file(GLOB_RECURSE sublayers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  set(kept "")
  foreach(src ${srcs})
    set(own TRUE)
    foreach(sub ${sublayers})
      get_filename_component(subdir "${sub}" DIRECTORY)
      string(FIND "${src}" "${subdir}/" at)
      if(at EQUAL 0)
        set(own FALSE)
      endif()
    endforeach()
    if(own)
      list(APPEND kept "${src}")
    endif()
  endforeach()
  set(srcs ${kept})
  if(L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  if(NOT srcs)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    if(L_DEPS)
      target_link_libraries(${target} INTERFACE ${L_DEPS})
    endif()
    return()
  endif()
  add_library(${target} ${kind} ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  if(L_DEPS)
    target_link_libraries(${target} PUBLIC ${L_DEPS})
  endif()
endfunction()

# etch_add_tests_in_dir(LABEL <subsystem> LIBS <targets...>)
# Every *_test.cpp in the calling folder becomes one test executable; the folder's *_support.cpp
# helpers are compiled once and linked into each of them.
function(etch_add_tests_in_dir)
  cmake_parse_arguments(D "" "LABEL" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  file(GLOB support CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_support.cpp")
  set(libs ${D_LIBS})
  if(support)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" support_target "${folder}_support")
    add_library(${support_target} OBJECT ${support})
    etch_test_target_setup(${support_target} ${D_LIBS})
    list(APPEND libs ${support_target})
  endif()
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    etch_add_test(${D_LABEL}_${n} LABEL ${D_LABEL} SOURCES ${t} LIBS ${libs})
  endforeach()
endfunction()
