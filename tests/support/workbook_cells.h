// A workbook read back by openpyxl (tests/support/read_workbook.py): its
// sheets' names, its title and each row with the type of each cell shown.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Whether python3 with openpyxl is there.
bool HasWorkbookReader();

// The lines read_workbook.py prints for the file; a line "unreadable: ..."
// when it could not read it.
std::vector<std::string> WorkbookLines(const std::string& path);

}  // namespace testing_support
