# Benchmarks: run build/bench/<name>; they print figures and are never part of the tests.
add_executable(bench_draw DrawBench.cpp)
target_link_libraries(bench_draw PRIVATE flx_core benchmark::benchmark qh_warnings)
