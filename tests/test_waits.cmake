# The tests run under GoogleTest, where Qt's QTRY_ checks report to QTest and so can never
# fail a test: waits are written as EXPECT_TRUE(QTest::qWaitFor(...)) instead.
include(${CMAKE_CURRENT_LIST_DIR}/source_lines.cmake)
file(GLOB_RECURSE sources ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h)
fail_on_lines("waits that cannot fail a test" "QTRY_[A-Z_]+\\(" ${sources})
