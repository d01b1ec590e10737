# Warning and sanitizer settings for our own targets (bc_target_defaults).
if(BC_ASAN AND BC_TSAN)
  message(FATAL_ERROR "BC_ASAN and BC_TSAN cannot be combined")
endif()

set(BC_SANITIZER_FLAGS "")
if(BC_ASAN)
  set(BC_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
elseif(BC_TSAN)
  set(BC_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(BC_SANITIZER_FLAGS)
  add_compile_options(${BC_SANITIZER_FLAGS})
  add_link_options(${BC_SANITIZER_FLAGS})
endif()

# Our code builds with warnings as errors; third-party headers come in as system includes.
function(bc_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
  # GCC 12 at -O3 (Release) reports overlapping copies inside std::string concatenation that
  # cannot happen (its -Wrestrict false positive in the standard library's inlined code). Only
  # there, so clang-tidy, which reads the compile commands and knows no such option, still
  # works on the other builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()
