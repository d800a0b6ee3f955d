# ORVIA_SANITIZE: a comma-separated list of sanitizers every target is built
# and linked with, e.g. -DORVIA_SANITIZE=address,undefined. Such a build gets
# line tables and frame pointers, so that a report names file and line.
set(ORVIA_SANITIZE "" CACHE STRING "Sanitizers to build with (e.g. address,undefined); empty for none")

if(ORVIA_SANITIZE)
  set(orvia_sanitize_flags -fsanitize=${ORVIA_SANITIZE} -fno-omit-frame-pointer)
  add_compile_options(${orvia_sanitize_flags} -g1)
  add_link_options(${orvia_sanitize_flags})
  message(STATUS "Sanitizers: ${ORVIA_SANITIZE}")
endif()
