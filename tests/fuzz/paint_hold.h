#pragma once

// Painting left out while the form fuzzer runs an input. Drawing the windows is most of what an
// action costs on the toolkit's side, and nothing the fuzzer checks is read from pixels: the
// windows' states change exactly as ever, only no widget is drawn. The fuzzer lets painting
// through for one input in every few (kInputsPerPaintedInput), so that the drawing code still
// runs on the states it reaches.
namespace fuzz_form {

// Holds painting, or lets it through with every window marked for a full repaint.
void SetPaintingHeld(bool held);

} // namespace fuzz_form
