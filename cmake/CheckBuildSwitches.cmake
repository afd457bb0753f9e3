# Run as a test with cmake -P: configures the source tree as a packager and as
# scripts/run.sh do, and checks the targets that such a build would make.
#   cmake -DSOURCE=<tree> -DWORK=<scratch folder> -P CheckBuildSwitches.cmake
# - BUILD_TESTING=OFF: no test program, nothing linked to Qt Test, while the
#   programs and what they install (icons, compressed pages) are still built by
#   the default target;
# - one program alone: nothing of the other is configured.
function(targets_of dir out)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${dir} --target help
                  OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "cannot list the targets of ${dir}")
  endif()
  string(REGEX MATCHALL "\\.\\.\\. [A-Za-z0-9_]+" lines "${help}")
  string(REPLACE "... " "" lines "${lines}")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

function(configure name)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${dir} ${ARGN}
                  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "configuring ${name} failed:\n${err}")
  endif()
  targets_of(${dir} targets)
  set(targets ${targets} PARENT_SCOPE)
  file(GLOB_RECURSE links ${dir}/*/link.txt)
  set(qttest)
  foreach(l ${links})
    file(READ ${l} text)
    if(text MATCHES "Qt6Test")
      list(APPEND qttest ${l})
    endif()
  endforeach()
  set(qttest ${qttest} PARENT_SCOPE)
endfunction()

function(expect what present)
  foreach(t ${ARGN})
    list(FIND targets ${t} i)
    if(present AND i EQUAL -1)
      message(FATAL_ERROR "${what}: target ${t} is missing")
    elseif(NOT present AND NOT i EQUAL -1)
      message(FATAL_ERROR "${what}: target ${t} should not exist")
    endif()
  endforeach()
endfunction()

configure(sans_tests -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF)
foreach(t ${targets})
  if(t MATCHES "^(test_|e2e_|wl_)")
    message(FATAL_ERROR "BUILD_TESTING=OFF still builds ${t}")
  endif()
endforeach()
if(qttest)
  message(FATAL_ERROR "BUILD_TESTING=OFF still links Qt Test: ${qttest}")
endif()
expect("BUILD_TESTING=OFF" TRUE sigillum zonograf icones changelog_gz install)
expect("BUILD_TESTING=OFF" FALSE test)

configure(sigillum_seul -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF -DBUILD_ZONOGRAF=OFF)
expect("Sigillum alone" TRUE sigillum icones_sigillum)
expect("Sigillum alone" FALSE zonograf zonograf_app icones_zonograf)

configure(zonograf_seul -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF -DBUILD_SIGILLUM=OFF)
expect("Zonograf alone" TRUE zonograf icones_zonograf)
expect("Zonograf alone" FALSE sigillum sigillum_editor icones_sigillum)

file(REMOVE_RECURSE ${WORK})
