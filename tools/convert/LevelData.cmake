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
