#!/usr/bin/perl
# Writes the grammar that bison reads: Grammar.y as it stands, plus a `_NoNode` twin of every rule
# between the BEGIN and END NODE RULES markers. A twin has the same alternatives with every
# nonterminal of the region renamed, and its actions are only the `/* nonode: CODE */` comments of
# the original (an alternative without one gets an empty action, so that no value is copied).
#
# usage: NoNodeGrammar.pl Grammar.y output.y
use strict;
use warnings;

my ($input, $output) = @ARGV;
die "usage: $0 Grammar.y output.y\n" unless defined $output;

open(my $in, '<', $input) or die "$input: $!\n";
my $text = do { local $/; <$in> };
close($in);

my $begin = '/* BEGIN NODE RULES */';
my $end = '/* END NODE RULES */';
my $beginAt = index($text, $begin);
my $endAt = index($text, $end);
die "$input: node rule markers not found\n" if $beginAt < 0 || $endAt < $beginAt;

my $region = substr($text, $beginAt + length($begin), $endAt - $beginAt - length($begin));

my %nonterminals;
$nonterminals{$1} = 1 while $region =~ /^(\w+)\s*:/mg;

my $twin = '';
my $hasAction = 0;
my $length = length($region);
my $i = 0;
while ($i < $length) {
    my $c = substr($region, $i, 1);
    if (substr($region, $i, 2) eq '/*') {
        my $close = index($region, '*/', $i + 2);
        die "$input: unterminated comment\n" if $close < 0;
        my $comment = substr($region, $i + 2, $close - $i - 2);
        if ($comment =~ /^\s*nonode:(.*)$/s) {
            $twin .= "{ $1 }";
            $hasAction = 1;
        }
        $i = $close + 2;
    } elsif (substr($region, $i, 2) eq '//') {
        my $newline = index($region, "\n", $i);
        $i = $newline < 0 ? $length : $newline;
    } elsif ($c eq "'") {
        my $close = index($region, "'", $i + 1);
        $twin .= substr($region, $i, $close - $i + 1);
        $i = $close + 1;
    } elsif ($c eq '{') {
        # Skip the whole action, minding nested braces, strings and character literals.
        my $depth = 0;
        while ($i < $length) {
            my $d = substr($region, $i, 1);
            if ($d eq '"' || $d eq "'") {
                my $j = $i + 1;
                while ($j < $length && substr($region, $j, 1) ne $d) {
                    $j++ if substr($region, $j, 1) eq '\\';
                    $j++;
                }
                $i = $j + 1;
                next;
            }
            $depth++ if $d eq '{';
            $depth-- if $d eq '}';
            $i++;
            last if $depth == 0;
        }
    } elsif ($c eq '|' || $c eq ';') {
        unless ($hasAction) {
            $twin =~ s/(\s*)\z//;
            my $space = $1;
            $twin .= ' { }' . $space;
        }
        $hasAction = 0;
        $twin .= $c;
        $i++;
    } elsif ($c =~ /\w/) {
        my ($word) = substr($region, $i) =~ /^(\w+)/;
        $twin .= exists $nonterminals{$word} ? "${word}_NoNode" : $word;
        $i += length($word);
    } else {
        $twin .= $c;
        $i++;
    }
}

# Collapse the blank space the removed actions left behind.
$twin =~ s/[ \t]+\n/\n/g;
$twin =~ s/\n{3,}/\n\n/g;

my $result = substr($text, 0, $endAt + length($end))
    . "\n\n/* node-less twins, generated from the rules above */\n" . $twin . "\n"
    . substr($text, $endAt + length($end));

open(my $out, '>', $output) or die "$output: $!\n";
print $out $result;
close($out);
