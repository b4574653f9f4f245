# Every fuzz target's corpus (tests/fuzz/corpus/NAME) fed once to the
# target's entry function, by a small main of its own instead of libFuzzer.
file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(target_source ${FUZZ_TARGETS})
  get_filename_component(name ${target_source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${name})
  add_executable(fuzz_replay_${name} ${target_source} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  target_link_libraries(fuzz_replay_${name} PRIVATE velkorin_sim_target)
  add_test(NAME fuzz_corpus.${name}
    COMMAND fuzz_replay_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
endforeach()
