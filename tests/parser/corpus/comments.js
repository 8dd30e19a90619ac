var s = "\
"; <!-- html comment
--> also a comment
/* unterminated