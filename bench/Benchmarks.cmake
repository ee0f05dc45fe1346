# Benchmarks: one executable per area; run build/bench/<name>. Each prints its own figures; none is a test.
# The main of the benchmarks that start the platform (dummy drivers).
add_library(qh_bench_headless_main OBJECT HeadlessMain.cpp)
target_link_libraries(qh_bench_headless_main PRIVATE benchmark::benchmark qh_warnings)

add_executable(bench_draw DrawBench.cpp)
target_link_libraries(bench_draw PRIVATE flx_core PkgConfig::SDL2 benchmark::benchmark qh_bench_headless_main qh_warnings)

add_executable(bench_collision CollisionBench.cpp)
target_link_libraries(bench_collision PRIVATE flx_tiles benchmark::benchmark qh_warnings)

add_executable(bench_weapons WeaponsBench.cpp)
target_link_libraries(bench_weapons PRIVATE quiverhold_game qh_alloc_hook qh_alloc_count benchmark::benchmark qh_warnings)

add_executable(bench_update UpdateBench.cpp)
target_link_libraries(bench_update PRIVATE flx_fx benchmark::benchmark qh_warnings)

add_executable(bench_level_switch LevelSwitchBench.cpp)
target_link_libraries(bench_level_switch PRIVATE quiverhold_sim benchmark::benchmark qh_bench_headless_main qh_warnings)
target_compile_definitions(bench_level_switch PRIVATE QH_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")

add_executable(bench_input InputScriptBench.cpp)
target_link_libraries(bench_input PRIVATE flx_core benchmark::benchmark qh_warnings)
