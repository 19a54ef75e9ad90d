// The names of the files zunta keeps in its data folder, whatever their
// capitalisation: the bank's files and their packing copies, the class list,
// the pupil files, the session log, the teacher password record and the side
// files (test settings, the side log); and besides them the hidden files of
// a shared folder (the journals of sessions under way, the lock file, the
// name of the PC that holds the bank).
#pragma once

#include <string_view>

// True for the name of one of zunta's data files.
bool IsDataFileName(std::string_view name);

// True for a data file's name and for the hidden files' names
// (".Statist.*.jnl", ".Statist.*.side", ".zunta.lock", ".zunta.bank-owner"),
// which nothing but zunta may write either.
bool IsZuntaFileName(std::string_view name);
