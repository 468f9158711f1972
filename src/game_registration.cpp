// Anchors the game library; the game's types register themselves from their own files.
