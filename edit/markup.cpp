// Window-free: the markup walk.
