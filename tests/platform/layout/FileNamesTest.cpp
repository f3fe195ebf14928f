// Test files are named as the classes they test are: CamelCase, and a file of test cases
// ends in Test.cpp (helpers beside them carry no suffix). The fuzz targets keep their own
// scheme.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(FileNames, TestFilesAreCamelCaseAndTestCasesLiveInTestCpp) {
    const fs::path tests = fs::path(CORVANE_TEST_DIR) / ".." / "..";
    const std::regex camel(R"(^[A-Z][A-Za-z0-9]*\.(cpp|h)$)");
    const std::regex testCase(R"(^\s*TEST(_F|_P)?\s*\()");
    size_t checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(tests)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string rel = fs::relative(e.path(), tests).generic_string();
        if (rel.rfind("fuzz/", 0) == 0) continue;
        const std::string name = e.path().filename().string();
        ++checked;
        EXPECT_TRUE(std::regex_match(name, camel)) << "tests/" << rel << ": name it in CamelCase";
        std::ifstream in(e.path());
        std::string line;
        bool hasCases = false;
        while (!hasCases && std::getline(in, line)) hasCases = std::regex_search(line, testCase);
        const bool endsInTest =
            name.size() > 8 && name.compare(name.size() - 8, 8, "Test.cpp") == 0;
        if (ext == ".cpp") {
            EXPECT_EQ(hasCases, endsInTest) << "tests/" << rel;
        }
    }
    EXPECT_GT(checked, 40u);
}
