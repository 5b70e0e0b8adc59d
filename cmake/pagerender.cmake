# The page renderer, a Windows command-line program.
