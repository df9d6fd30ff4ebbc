<tr><th>%_field_name%</th>
<% for (int i = 0; i < %_mov_occurs_size%; i++) { %>
<td><%= text(result.pick("%_variable_name%(" + i + ").%_field_name%")) %></td>
<% } %>
</tr>
