#pragma once

/// The one place that registers every part's windows into the seams between windows
/// (tav::forms::Registry): the panel windows under their panel codes, the callers of the searches
/// under their caller codes, the discount dialog and its callers, the amendment chooser, the
/// patient's history and the end of the session. The program's start calls it once.
void registrarventanas();
