#pragma once

// Painting left out while the form fuzzer runs an input. Drawing the windows is most of what an
// action costs on the toolkit's side, and nothing the fuzzer checks is read from pixels: the
// windows' states change exactly as ever, only no widget is drawn. Painting is let through again
// for an input now and then (see SetHeld), so that the drawing code still runs on states the
// fuzzer reached.
namespace fuzz_form {

// Holds painting, or lets it through with every window marked for a full repaint.
void SetPaintingHeld(bool held);

} // namespace fuzz_form
