// A check of every file of a data folder that changes nothing and says in
// plain words what is wrong:
//   - the index: a file that cannot be read, a cut-off last record, records
//     whose texts lie outside the item text file or run past its end, texts
//     longer than their form allows, unknown item kinds, difficulty points
//     outside 1 to 99, test numbers no list shows;
//   - the item text file: dead space (its bytes and share: time to pack) and
//     the files of a packing that was stopped;
//   - the classes: classes without a pupil file, pupil files without a class,
//     files that cannot be read;
//   - the session log: sessions without an end record, a log cut inside a
//     record or holding bytes that begin no session;
//   - temporary files that a rewrite stopped by a crash left behind, the
//     journals of sessions not in the log yet, journals taken in whose file
//     could not be removed, files under a journal's name that hold no session;
//   - a lock file that cannot be used (a folder in its place, closed for
//     writing, a file system without byte-range locks);
//   - a teacher password record that is there but cannot be used;
//   - on a folder that others share, owners and modes: see
//     lab_access_check.h;
//   - the side data: see side_data_check.h;
//   - the classes' PIN files: see pin_check.h;
// and a folder that cannot be listed or entered, alone.
#pragma once

#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace datatool {

struct TCheckReport {
  std::vector<std::string> Findings;  // cp866, one line each
  bool Clean() const { return Findings.empty(); }
};

TCheckReport CheckFolder(const platform::TDiskFolder& folder);

}  // namespace datatool
