#pragma once
// `--campaign FROM-TO`: the bot plays normal levels FROM to TO in turn, in one mode, on a
// throwaway progress file, and prints one row per level and "won W of N".
//
// Each level is started the way a player would reach it: the bot goes home after every race,
// and before it picks its mode on the start menu, the saved progress' count of completed
// levels is set to the level's number. A mode choice always starts a normal level, so the
// bonus levels that every third level brings in a run of next races stay out of the table.
#include "app/options.h"

namespace app {

class StopSignals;

// 0 when the run was sound (the scene loaded, every level started as asked and came to an
// end), whatever the bot won; 1 otherwise (a folder for the progress file that cannot be
// made, a run stopped by a signal included), with what went wrong on standard error.
int runCampaign(const Options& options, const StopSignals& stop);

}  // namespace app
