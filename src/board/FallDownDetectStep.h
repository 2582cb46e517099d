// FallDownDetectStep: one step of a falling route, from the empty cell upwards to the source
// (a movable element, or the column's entry cell where a new element is made).
#pragma once

struct FallDownDetectStep {
    int pos = -1;                // cell index of this step
    int previous = -1;           // the step before it, -1 for the first
    bool isEntryPoint = false;   // the column's entry cell: a new element is needed
    int triedDirections = 0;     // directions already tried from here (0 to 3)
    bool throughPortal = false;  // a portal entrance: a piece here leaves through the portal
                                 // to the step before
};
