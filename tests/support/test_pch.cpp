// Gives the shared test header (test_pch.h) a target of its own to be compiled
// in; the test programs reuse it.
