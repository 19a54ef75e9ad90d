// The names of the files zunta keeps in its data folder, whatever their
// capitalisation: the bank's files and their packing copies, the class list,
// the pupil files, the session log, the teacher password record and the side
// files (test settings, the side log).
#pragma once

#include <string_view>

// True for the name of one of zunta's data files.
bool IsDataFileName(std::string_view name);
