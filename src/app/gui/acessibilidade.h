#pragma once

// What screen readers are told about the program's lists and page tabs,
// where Qt's own description misleads them on this platform: a list keeps
// its own name (its label or accessible name) and has the chosen item as its
// value, and a page tab that is hidden is not offered at all. Installing it
// again does nothing.
void InstalarAcessibilidade();
