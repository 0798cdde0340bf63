// The files of a run: the list of names in NAMES.DAT, the files they reach, the locks and the
// opening of the four files, and what a failed write of an output does to the run.
#pragma once

#include "core/engine_state.h"
#include "core/output_files.h"

namespace vgo {

// What a run holds of its files besides their channels, from NAMES.DAT to the close. Each
// name is resolved by the system once, and from then on its file is reached through the
// descriptors held here; the input is read through the descriptor its identity comes from.
struct Run_Files {
  // What the names are resolved and the outputs made and placed on.
  File_System* system = &System_File_System();
  // The folders of the outputs' names, each distinct folder name looked up once.
  Name_Resolver resolver;
  // Report, plot, runtime file, as NAMES.DAT names them.
  Resolved_Name named[3];
  // How the input data file opened (it is read whole when the names are checked).
  Input_Open input = Input_Open::kCannotOpen;
  // NAMES.DAT, by the descriptor it was read through.
  dev_t names_device = 0;
  ino_t names_number = 0;
  Output_Folders folders;
  // Report, plot, runtime file; released before the folders they are made in.
  Pending_Output outputs[3];
};

// NAMES.DAT: six lines of up to 256 characters. False (the error set) when it cannot be read
// or a file name on it is blank, too long, or holds a control character.
bool Read_File_Name_List(Engine_State& state, Run_Files& files);
// Writing a file that the list also names for another role would destroy it; a list that names
// one file twice, or NAMES.DAT as an output, is refused before any output is opened. The input
// is opened (and read) here, so that its identity is that of the file the run reads.
bool Check_Distinct_File_Names(Engine_State& state, Run_Files& files);
// Opens the four files, changing none of them unless all four open.
bool Open_Run_Files(Engine_State& state, Run_Files& files);

// Reports the outputs whose write failed since the last look (Runtime Error No. 31, which
// becomes the run's end code) and tells whether the run is stopped, by that or by any error.
bool Report_Failed_Writes_Then_Stopped(Engine_State& state);
// Reports the outputs whose write failed since the last look; ending adds the closing line of
// an error end to standard error and the runtime file.
void Report_Failed_Writes(Engine_State& state, bool ending);

// Puts the report and the plot file in place together; a run that could not write one of them
// whole leaves both as the earlier run wrote them.
void Put_Report_And_Plot_In_Place(Engine_State& state, Run_Files& files);
// Closes the files of a run, each whatever the others do (the report and the plot file still
// together), and lets other runs at its folders.
void Close_Run_Files(Engine_State& state, Run_Files& files) noexcept;

}  // namespace vgo
