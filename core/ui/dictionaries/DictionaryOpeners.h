#pragma once

namespace qm {

// Lets the settings menu open the reference dictionaries: each item creates its window
// on first use (registered with the skin) and shows it modally. Called once at start-up.
void registerDictionaryOpeners();

} // namespace qm
