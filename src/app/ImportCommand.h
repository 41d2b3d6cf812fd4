#pragma once

#include <QString>

#include <cstdio>

namespace selvana {

class Folders;

// selvana --import-distances FOLDER: the distance tables made from the workbooks of a folder
// into the user's tables folder, one line per table on out. Returns the exit status: 0 when
// every workbook found was imported (at least one), else 1.
int runImportCommand(const Folders& folders, const QString& source, std::FILE* out);

} // namespace selvana
