# fish completion for kanaforge-cli

set -l commands words model generate
complete -c kanaforge-cli -f
complete -c kanaforge-cli -n "not __fish_seen_subcommand_from $commands" -a words -d 'Print the katakana words of the files'
complete -c kanaforge-cli -n "not __fish_seen_subcommand_from $commands" -a model -d 'Print the name model learned from the files as JSON'
complete -c kanaforge-cli -n "not __fish_seen_subcommand_from $commands" -a generate -d 'Compose katakana names'
complete -c kanaforge-cli -s h -l help -d 'Print the help'
complete -c kanaforge-cli -l version -d 'Print the version'

complete -c kanaforge-cli -n "__fish_seen_subcommand_from $commands" -F
complete -c kanaforge-cli -n "__fish_seen_subcommand_from words generate" -l sjis -d 'Write Shift-JIS bytes instead of UTF-8'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l seed -x -d 'Seed of the random generator (0-4294967295)'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l count -x -d 'Number of names (0-2147483647)'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l fixed -x -d 'Every name has this many letters (2-14)'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l max-source -x -a 'model input custom' -d 'Where the maximum length comes from'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l max -x -d 'The custom maximum length (2-14)'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l style -x -a 'standard natural' -d 'How the names are composed'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from $commands" -l model -r -F -d 'Read the words and the model from an analysis file'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from model" -l output -r -F -d 'Write an analysis file'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from model" -l svg -r -a '(__fish_complete_directories)' -d 'Write pictures of the model into a folder'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l novel -d 'Leave out the words of the files'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l unique -d 'No name twice'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l starts-with -x -d 'Names begin with this word'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l ends-with -x -d 'Names end with this word'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l contains -x -d 'Names hold this word'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l excludes -x -d 'Names do not hold this word'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l ng-file -r -F -d 'Names hold no word of this file'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l no-ng -d 'Leave out every --ng-file'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l romaji -d 'Write each name with its reading'
complete -c kanaforge-cli -n "__fish_seen_subcommand_from generate" -l long-vowels -x -a 'macron ou double' -d 'How the reading writes long vowels'
