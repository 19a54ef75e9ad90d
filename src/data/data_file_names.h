// The names of the files zunta keeps in its data folder, whatever their
// capitalisation: the bank's files and their packing copies, the class list,
// the pupil files, the session log and the teacher password record.
#pragma once

#include <string_view>

// True for the name of one of zunta's data files.
bool IsDataFileName(std::string_view name);
