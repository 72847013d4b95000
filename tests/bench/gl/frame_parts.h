// Where a frame's processor time goes on the saver's own context: swap, clears, backdrop
// and logo, each for a whole frame and for a frame that redraws only the logo's
// rectangles, and the saver's RenderFrame both ways.
#pragma once

// Runs each measurement for `seconds` (three rounds in turn) and prints the figures.
void PrintFrameParts(double seconds);
