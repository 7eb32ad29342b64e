// The translation unit of the libraries that hold a precompiled header set.
