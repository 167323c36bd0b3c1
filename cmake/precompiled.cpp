// Compiled only to make the project's shared precompiled header (cmake/TamrikPch.cmake).
