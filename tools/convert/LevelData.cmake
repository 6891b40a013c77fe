# The level data: the hand-written tables under data/ are turned into C++ in the build folder
# while the game builds, so no level file is read at run time. A faulty row stops the build with
# "file:line: what is wrong". Included from the top-level list, beside the game library it feeds.
add_library(quorvel_convert OBJECT
  ${CMAKE_SOURCE_DIR}/tools/convert/TableReader.cpp
  ${CMAKE_SOURCE_DIR}/tools/convert/PuzzleTables.cpp)
target_include_directories(quorvel_convert PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(ConvertPuzzles ${CMAKE_SOURCE_DIR}/tools/convert/ConvertPuzzles.cpp)
target_link_libraries(ConvertPuzzles PRIVATE quorvel_convert)

set(QUORVEL_PUZZLE_TABLES data/puzzles/riddles.txt data/puzzles/shuffle.txt data/puzzles/mirrors.txt)
set(QUORVEL_PUZZLE_SOURCE ${CMAKE_BINARY_DIR}/generated/PuzzleLevelData.cpp)
add_custom_command(OUTPUT ${QUORVEL_PUZZLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ConvertPuzzles ${QUORVEL_PUZZLE_TABLES} ${QUORVEL_PUZZLE_SOURCE}
  DEPENDS ConvertPuzzles ${QUORVEL_PUZZLE_TABLES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Converting the puzzle levels of data/puzzles")
target_sources(quorvel_game PRIVATE ${QUORVEL_PUZZLE_SOURCE})

# The storyline: data/Scenario.txt becomes the scenario's compiled table. Its converter checks
# every row against the game's own opcode, range and text tables, so it links the game; the
# table stands in an object library of its own that each program of the game links, where it
# installs itself for BuildScenario (a program without it builds an empty store).
add_library(quorvel_convert_scenario OBJECT ${CMAKE_SOURCE_DIR}/tools/convert/ScenarioConverter.cpp)
target_link_libraries(quorvel_convert_scenario PUBLIC quorvel_game)
add_executable(ConvertScenario ${CMAKE_SOURCE_DIR}/tools/convert/ConvertScenario.cpp)
target_link_libraries(ConvertScenario PRIVATE quorvel_convert_scenario quorvel_convert quorvel_headless quorvel_game)

set(QUORVEL_SCENARIO_SOURCE ${CMAKE_BINARY_DIR}/generated/ScenarioTable.cpp)
add_custom_command(OUTPUT ${QUORVEL_SCENARIO_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ConvertScenario data/Scenario.txt ${QUORVEL_SCENARIO_SOURCE}
  DEPENDS ConvertScenario ${CMAKE_SOURCE_DIR}/data/Scenario.txt
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Converting the storyline of data/Scenario.txt")
add_library(quorvel_scenario OBJECT ${QUORVEL_SCENARIO_SOURCE})
target_include_directories(quorvel_scenario PRIVATE ${CMAKE_SOURCE_DIR})
