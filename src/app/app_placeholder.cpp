// Shared app code; filled in with the headless runner.
