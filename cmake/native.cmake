# Helpers for the native build: pure logic, tested with sanitizers.
option(NATIVE_SANITIZE "Build native code with AddressSanitizer and UBSan" ON)
if(NATIVE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

function(extension_code target)
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti)
endfunction()

# add_native_test(NAME SOURCES ... [LIBS ...])
function(add_native_test name)
  cmake_parse_arguments(NT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${NT_SOURCES})
  target_link_libraries(${name} PRIVATE ${NT_LIBS} gtest_main)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# The authors' function reference must say what the export tables say.
add_test(NAME function_reference_current
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_TOOLS}/descgen.py reference --check
                 ${CMAKE_SOURCE_DIR}/docs/functions.md)
add_test(NAME tools_test COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${PROJECT_TOOLS}/tests -q)
