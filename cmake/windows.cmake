# Helpers for the Windows builds (both widths).

# The 32-bit build is the deliverable; the 64-bit one is what runs here under wine64.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(WIN_ARCH i686)
  set(RUN_WINDOWS_TESTS OFF)
else()
  set(WIN_ARCH x86_64)
  set(RUN_WINDOWS_TESTS ON)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_TOOLS}/wine-run)
endif()

# Everything statically linked: the binaries import only Windows system DLLs.
add_link_options(-static -static-libgcc -static-libstdc++)
# No link time in the headers: two builds of the same sources give the same files.
add_link_options(-Wl,--no-insert-timestamp)
# GetProcAddress results are cast to their real signatures all over.
add_compile_options(-Wno-cast-function-type)

# Code that runs inside the runtime's process: no exceptions, no RTTI.
function(extension_code target)
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti)
endfunction()

# The static checks read PE files with Debian's pefile, which the system's Python has.
find_program(SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# ship_stripped(TARGET): what is built is what ships, stripped; the full file with its
# symbols stays beside the build in symbols/, for debuggers and for the checker, which
# finds the exports' extents there. strip would stamp the file with the time it ran; with
# SOURCE_DATE_EPOCH it writes 0, as the linker does.
set(SYMBOLS_DIR ${CMAKE_BINARY_DIR}/symbols)
function(ship_stripped target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SYMBOLS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${SYMBOLS_DIR}/$<TARGET_FILE_NAME:${target}>
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_STRIP} --strip-all $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# add_version_resource(TARGET DESCRIPTION): the file's version resource (RT_VERSION), with
# the version of the VERSION file, its own file name and DESCRIPTION. A resource of its own,
# beside the "DLL_HEADER" ones, which it leaves as they are.
function(add_version_resource target description)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL SHARED_LIBRARY)
    set(VERSION_FILE_TYPE VFT_DLL)
    set(VERSION_FILE_NAME ${target}.dll)
  else()
    set(VERSION_FILE_TYPE VFT_APP)
    set(VERSION_FILE_NAME ${target}.exe)
  endif()
  set(VERSION_INTERNAL_NAME ${target})
  set(VERSION_DESCRIPTION "${description}")
  set(VERSION_COMMAS ${PROJECT_VERSION_MAJOR})
  foreach(part MINOR PATCH TWEAK)
    if(PROJECT_VERSION_${part} STREQUAL "")
      string(APPEND VERSION_COMMAS ",0")
    else()
      string(APPEND VERSION_COMMAS ",${PROJECT_VERSION_${part}}")
    endif()
  endforeach()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}_version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# add_extension(NAME [TEST_ONLY] [MAX_BYTES N] [DESCRIPTION TEXT] SOURCES ... [LIBS ...]
#               [RESOURCES ...])
# Builds NAME.dll with the frame, and with the .def export list and the "DLL_HEADER"
# resources generated from NAME's exports.tab in the current source folder. A TEST_ONLY
# extension is built for the tests and not installed with the deliverables; the others ship
# stripped, with a version resource saying DESCRIPTION, and the 32-bit file must stay within
# MAX_BYTES (32 KiB unless given).
function(add_extension name)
  cmake_parse_arguments(EXT "TEST_ONLY" "MAX_BYTES;DESCRIPTION" "SOURCES;LIBS;RESOURCES" ${ARGN})
  if(NOT EXT_MAX_BYTES)
    set(EXT_MAX_BYTES 32768)
  endif()
  set(table ${CMAKE_CURRENT_SOURCE_DIR}/exports.tab)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/generated)
  add_custom_command(
    OUTPUT ${gen}/${name}.def ${gen}/${name}_descriptors.rc
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_TOOLS}/descgen.py build ${table} ${name} ${gen} ${WIN_ARCH}
    DEPENDS ${table} ${PROJECT_TOOLS}/descgen.py ${PROJECT_TOOLS}/exportstab.py
    COMMENT "Descriptors and exports of ${name} from exports.tab")
  add_library(${name} SHARED ${EXT_SOURCES} ${EXT_RESOURCES}
              ${gen}/${name}_descriptors.rc ${gen}/${name}.def)
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  target_link_libraries(${name} PRIVATE frame ${EXT_LIBS})
  target_link_options(${name} PRIVATE -Wl,--disable-stdcall-fixup)
  extension_code(${name})
  if(NOT EXT_TEST_ONLY)
    if(NOT EXT_DESCRIPTION)
      message(FATAL_ERROR "add_extension(${name}): a shipped extension needs a DESCRIPTION")
    endif()
    add_version_resource(${name} "${EXT_DESCRIPTION}")
    ship_stripped(${name})
    install(TARGETS ${name} RUNTIME DESTINATION . LIBRARY DESTINATION .)
  endif()
  if(WIN_ARCH STREQUAL i686 AND NOT EXT_TEST_ONLY)
    add_test(NAME static_${name}
             COMMAND ${SYSTEM_PYTHON3} ${PROJECT_TOOLS}/pecheck.py
                     --objdump ${CMAKE_OBJDUMP} --symbols ${SYMBOLS_DIR}/${name}.dll
                     --max-bytes ${EXT_MAX_BYTES} --version ${PROJECT_VERSION}
                     --table ${table} $<TARGET_FILE:${name}>)
  elseif(WIN_ARCH STREQUAL i686)
    add_test(NAME static_${name}
             COMMAND ${SYSTEM_PYTHON3} ${PROJECT_TOOLS}/pecheck.py
                     --objdump ${CMAKE_OBJDUMP} --table ${table} $<TARGET_FILE:${name}>)
  endif()
endfunction()

# add_windows_test(NAME SOURCES ... [LIBS ...])
# A GoogleTest program of both widths; the 64-bit one is run under wine64 as one process.
function(add_windows_test name)
  cmake_parse_arguments(WT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${WT_SOURCES})
  target_link_libraries(${name} PRIVATE ${WT_LIBS} gtest_main)
  if(RUN_WINDOWS_TESTS)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endif()
endfunction()

# The 32-bit build runs in an emulated guest (tools/guest): one boot runs every *_test.exe of
# bin/ and every course script through coursehost.exe, then each reports as a test of its own,
# found when ctest starts. All of it is labelled slow (make check leaves it out) and guest32.
if(WIN_ARCH STREQUAL i686)
  set(GUEST32_TIMEOUT 2400 CACHE STRING "Seconds one boot of the 32-bit test guest may take")
  set(GUEST32_OUT ${CMAKE_BINARY_DIR}/guest32)
  add_test(NAME guest32_run
           COMMAND ${PROJECT_TOOLS}/guest/run32 ${CMAKE_BINARY_DIR}/bin ${CMAKE_SOURCE_DIR} ${GUEST32_OUT})
  math(EXPR guest32_test_timeout "${GUEST32_TIMEOUT} + 300")
  set_tests_properties(guest32_run PROPERTIES FIXTURES_SETUP guest32 LABELS "slow;guest32"
                       ENVIRONMENT GUEST_TIMEOUT=${GUEST32_TIMEOUT} TIMEOUT ${guest32_test_timeout})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/guest32_tests.cmake.in
                 ${CMAKE_BINARY_DIR}/guest32_tests.cmake @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/guest32_tests.cmake)
endif()
