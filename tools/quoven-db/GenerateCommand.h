#pragma once

// quoven-db generate <program folder> --transactions N [--seed S] [--until YYYY-MM-DD]
//                    [--server folder] [--catalog name]
//
// fills the database of the program folder (made by "quoven-db init") with a generated
// business of N transactions, showing its progress on the terminal. Returns the exit
// code.
int generateCommand(int argc, char** argv);
