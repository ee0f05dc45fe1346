# Benchmarks: one executable per area. Each prints its own figures; none is a test.
add_executable(bench_collision CollisionBench.cpp)
target_link_libraries(bench_collision PRIVATE flx_tiles benchmark::benchmark qh_warnings)
