# Every bench/<module>/*.cpp is a benchmark program of its own: bench_<module>_<name>.
find_package(benchmark REQUIRED)

function(vorlakine_benchmarks module)
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${module}/*.cpp)
  foreach(file IN LISTS files)
    get_filename_component(stem ${file} NAME_WE)
    set(target bench_${module}_${stem})
    add_executable(${target} ${file})
    vorlakine_closure(links ${ARGN})
    target_link_libraries(${target} PRIVATE ${links} benchmark::benchmark_main ${X11_LIBRARIES})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    # The bare baselines are built as the code they are measured against.
    vorlakine_harden(${target})
  endforeach()
endfunction()

vorlakine_benchmarks(geometry geometry)
vorlakine_benchmarks(model model)
vorlakine_benchmarks(io io)
vorlakine_benchmarks(view ui)
vorlakine_benchmarks(ui ui)
