# The skin checker, for the host and for Windows.
