// Window-free: spot lookup and the replace and shift arithmetic.
